// The dialog's keyboard: Tab and Shift+Tab over the tab stops in template
// order, Enter, Esc, and mnemonic letters with and without Alt.
#include <gtest/gtest.h>

#include "tests/platform/user/dialog_desktop.h"
#include "tests/support/case_name.h"

namespace {

class DialogKeys : public DialogDesktop {};

TEST_F(DialogKeys, TabAndShiftTabFollowTheTemplateOverTabStopsOnly)
{
    HWND owner = ShowTaglineLike();
    std::vector<int> forward, backward;
    std::vector<std::function<void()>> steps;
    for (int i = 0; i < 4; ++i) {
        steps.push_back([&] { screen.Key(VK_TAB, "\t"); });
        steps.push_back([&] { forward.push_back(FocusedId()); });
    }
    for (int i = 0; i < 4; ++i) {
        steps.push_back([&] { screen.Key(VK_TAB, "\t", display::ShiftDown); });
        steps.push_back([&] { backward.push_back(FocusedId()); });
    }
    steps.push_back([&] { screen.Key(VK_ESCAPE, "\x1b"); });
    RunDialog("DelayDialog", owner, steps);
    // From the edit field: the check box, OK, Cancel and round again; the
    // label is no tab stop.
    EXPECT_EQ(forward, (std::vector<int>{102, IDOK, IDCANCEL, 101}));
    EXPECT_EQ(backward, (std::vector<int>{IDCANCEL, IDOK, 102, 101}));
}

TEST_F(DialogKeys, TabSkipsADisabledField)
{
    HWND owner = ShowTaglineLike();
    onInit = [](HWND dialog) { EnableWindow(GetDlgItem(dialog, 101), FALSE); };
    std::vector<int> focus;
    RunDialog("DelayDialog", owner,
              {[&] { focus.push_back(FocusedId()); },
               [&] { screen.Key(VK_TAB, "\t", display::ShiftDown); },
               [&] { focus.push_back(FocusedId()); },
               [&] { screen.Key(VK_TAB, "\t", display::ShiftDown); },
               [&] { focus.push_back(FocusedId()); }, [&] { screen.Key(VK_ESCAPE, "\x1b"); }});
    EXPECT_EQ(focus, (std::vector<int>{102, IDCANCEL, IDOK}));
}

struct KeyCase {
    const char *name;
    int tabs;  // Tab presses before the key, from the first tab stop
    unsigned key;
    const char *text;
    unsigned modifiers;
    std::vector<WPARAM> commands;  // what the dialog procedure hears
};

// GoogleTest finds this by its name and prints the case's name for a parameter; without it the
// struct would appear as raw bytes.
void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class DialogKeyCommands : public DialogKeys, public ::testing::WithParamInterface<KeyCase> {};

// In the Delay dialog, whose tab stops are the field, the check box, OK
// and Cancel.
TEST_P(DialogKeyCommands, KeysSendTheirCommands)
{
    const KeyCase &c = GetParam();
    HWND owner = ShowTaglineLike();
    std::vector<std::function<void()>> steps;
    for (int i = 0; i < c.tabs; ++i) steps.push_back([&] { screen.Key(VK_TAB, "\t"); });
    steps.push_back([&] { screen.Key(c.key, c.text, c.modifiers); });
    std::vector<WPARAM> heard;
    bool leftOpen = false;
    steps.push_back([&] {
        heard = commands;
        leftOpen = true;
        // What the key left open ends here.
        PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
    });
    RunDialog("DelayDialog", owner, steps);
    if (!leftOpen) heard = commands;
    EXPECT_EQ(heard, c.commands);
}

// The tab count picks the control that has the focus: 0 is the field 101, 1 the check box 102, 2
// OK and 3 Cancel. A typed letter is heard as EN_CHANGE in the high word with 101 in the low word.
INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeyCommands,
    ::testing::Values(
        KeyCase{"EnterInTheFieldIsOk", 0, VK_RETURN, "\r", 0, {IDOK}},
        KeyCase{"EnterOnTheCheckBoxIsOk", 1, VK_RETURN, "\r", 0, {IDOK}},
        KeyCase{"EnterOnCancelIsCancel", 3, VK_RETURN, "\r", 0, {IDCANCEL}},
        KeyCase{"EscIsCancel", 0, VK_ESCAPE, "\x1b", 0, {IDCANCEL}},
        KeyCase{"SpaceOnOkIsOk", 2, VK_SPACE, " ", 0, {IDOK}},
        KeyCase{"AltLetterClicksTheCheckBox", 0, 'X', "x", display::AltDown, {102}},
        KeyCase{"LetterOnAButtonClicksTheCheckBox", 2, 'X', "x", 0, {102}},
        KeyCase{"LetterInTheFieldIsTyped", 0, 'X', "x", 0, {MAKEWPARAM(101, EN_CHANGE)}},
        KeyCase{"AltUnknownLetterDoesNothing", 0, 'Q', "q", display::AltDown, {}},
        KeyCase{"AltF4InTheFieldClosesTheDialog", 0, VK_F4, "", display::AltDown, {IDCANCEL}}),
    CaseName());

TEST_F(DialogKeys, MnemonicOfALabelFocusesTheControlAfterIt)
{
    HWND owner = ShowTaglineLike();
    int focused = 0;
    std::string text;
    RunDialog("DelayDialog", owner,
              {[&] { screen.Key(VK_TAB, "\t"); }, [&] { screen.Key(VK_TAB, "\t"); },  // on OK
               [&] { screen.Key('D', "d", display::AltDown); }, [&] { focused = FocusedId(); },
               [&] { screen.Key(VK_ESCAPE, "\x1b"); }});
    // "&Delay" comes last in the template: after it comes the field.
    EXPECT_EQ(focused, 101);
}

TEST_F(DialogKeys, FocusComesBackToTheControlThatHadItAfterAMessageBox)
{
    HWND owner = ShowTaglineLike();
    onCommand = [](HWND dialog, WPARAM command) {
        if (command == 999) MessageBoxA(dialog, "Really?", "Jestomat", MB_OK);
    };
    int focused = 0;
    RunDialog(
        "DelayDialog", owner,
        {[&] { screen.Key(VK_TAB, "\t"); }, [&] { PostMessageA(Dialog(), WM_COMMAND, 999, 0); },
         [&] { screen.Key(VK_RETURN, "\r"); },  // answers the box
         [&] { focused = FocusedId(); }, [&] { screen.Key(VK_ESCAPE, "\x1b"); }});
    EXPECT_EQ(focused, 102);
}

TEST_F(DialogKeys, EnterSendsTheDefaultIdTheDialogWasGiven)
{
    HWND owner = ShowTaglineLike();
    onInit = [](HWND dialog) { SendMessageA(dialog, DM_SETDEFID, IDCANCEL, 0); };
    RunDialog("AddLineDialog", owner, {[&] { screen.Key(VK_RETURN, "\r"); }});
    EXPECT_EQ(commands, std::vector<WPARAM>{IDCANCEL});
}

}  // namespace
