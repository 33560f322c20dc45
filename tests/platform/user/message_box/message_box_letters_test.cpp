// The message boxes the dialogs show: Yes and No answer to their letters,
// with Alt or without.
#include <gtest/gtest.h>

#include "tests/platform/user/dialog_desktop.h"

namespace {

class MessageBoxLetters : public DialogDesktop {};

TEST_F(MessageBoxLetters, YesAndNoAnswerToTheirLetters)
{
    struct Case {
        unsigned key;
        const char *text;
        unsigned modifiers;
        int result;
    };
    const Case cases[] = {
        {'Y', "y", 0, IDYES},
        {'N', "n", 0, IDNO},
        {'Y', "y", display::AltDown, IDYES},
        {'N', "N", display::AltDown | display::ShiftDown, IDNO},
    };
    HWND owner = ShowTaglineLike();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Script({[&] { screen.Key(c.key, c.text, c.modifiers); }});
        EXPECT_EQ(
            MessageBoxA(owner, "You call that a tagline?", "Jestomat", MB_ICONWARNING | MB_YESNO),
            c.result);
    }
}

}  // namespace
