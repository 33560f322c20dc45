// Dialogs and message boxes belong to their owner: the display learns the
// owner, the dialog kind and the modal state, and a click on the disabled
// owner, even one that a window manager answers by focusing the owner,
// leaves the keyboard with the dialog, as on Windows.
#include <gtest/gtest.h>

#include "tests/platform/user/dialog_desktop.h"

namespace {

using display::HeadlessBackend;
using display::WindowKind;

class DialogOwner : public DialogDesktop {
protected:
    HeadlessBackend::NativeState NativeStateOf(HWND window) const
    {
        const HeadlessBackend::NativeState *state = screen.Find(NativeOf(window));
        return state != nullptr ? *state : HeadlessBackend::NativeState{};
    }

    // A point of the owner window that the dialog over it leaves free.
    static constexpr int kOwnerX = 750, kOwnerY = 40;
};

TEST_F(DialogOwner, DisplayKnowsTheOwnerAndTheDialogIsModalWhileTheOwnerIsDisabled)
{
    HWND owner = ShowTaglineLike();
    HeadlessBackend::NativeState dialog, reenabled;
    EXPECT_EQ(RunDialog("AddLineDialog", owner, {[&] {
                            dialog = NativeStateOf(Dialog());
                            EnableWindow(owner, TRUE);
                            reenabled = NativeStateOf(Dialog());
                            EnableWindow(owner, FALSE);
                            screen.Key(VK_ESCAPE, "\x1b");
                        }}),
              IDCANCEL);
    EXPECT_EQ(dialog.kind, WindowKind::Dialog);
    EXPECT_EQ(dialog.owner, NativeOf(owner));
    EXPECT_TRUE(dialog.modal);
    EXPECT_EQ(reenabled.owner, NativeOf(owner));
    EXPECT_FALSE(reenabled.modal) << "modal only while the owner is disabled";

    const HeadlessBackend::NativeState ownerState = NativeStateOf(owner);
    EXPECT_EQ(ownerState.kind, WindowKind::Normal);
    EXPECT_EQ(ownerState.owner, 0u);
    EXPECT_FALSE(ownerState.modal);
}

TEST_F(DialogOwner, MessageBoxIsAModalDialogOfItsOwner)
{
    HWND owner = ShowTaglineLike();
    HeadlessBackend::NativeState box;
    Script({[&] {
        box = NativeStateOf(GetActiveWindow());
        screen.Key(VK_ESCAPE, "\x1b");
    }});
    EXPECT_EQ(MessageBoxA(owner, "Are you sure?", "Jestomat", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(box.kind, WindowKind::Dialog);
    EXPECT_EQ(box.owner, NativeOf(owner));
    EXPECT_TRUE(box.modal);
}

TEST_F(DialogOwner, ClickOnTheDisabledOwnerLeavesTheKeyboardWithTheDialog)
{
    screen.FocusOnClick(true);
    HWND owner = ShowTaglineLike();
    for (bool typedAtOnce : {false, true}) {
        SCOPED_TRACE(typedAtOnce ? "Enter typed before the focus is back"
                                 : "Enter typed afterwards");
        log.clear();
        display::NativeWindow dialog = 0, focusedAfterClick = 0;
        std::vector<std::function<void()>> steps = {[&] {
            dialog = focusedAfterClick = NativeOf(Dialog());
            screen.Click(kOwnerX, kOwnerY);
            if (typedAtOnce) screen.Key(VK_RETURN, "\r");
        }};
        if (!typedAtOnce) {
            steps.push_back([&] {
                focusedAfterClick = screen.Focused();
                screen.Key(VK_RETURN, "\r");
            });
        }
        steps.push_back([&] { screen.RequestClose(dialog); });  // only if Enter was lost
        EXPECT_EQ(RunDialog("AddLineDialog", owner, steps), IDOK);
        EXPECT_EQ(focusedAfterClick, dialog) << "the dialog has the focus back";
        EXPECT_TRUE(Received(WM_LBUTTONDOWN).empty()) << "the click does nothing on the owner";
        EXPECT_TRUE(Received(WM_KEYDOWN).empty());
    }
}

TEST_F(DialogOwner, ClickOnTheOwnerOfADialogReachesTheMessageBoxOverIt)
{
    screen.FocusOnClick(true);
    HWND owner = ShowTaglineLike();
    int answer = 0;
    display::NativeWindow box = 0, dialog = 0, focusedAfterClick = 0;
    // The first step opens the box over the dialog; the next two act in the
    // box's own modal loop.
    EXPECT_EQ(RunDialog("AddLineDialog", owner,
                        {[&] {
                             answer =
                                 MessageBoxA(Dialog(), "Are you sure?", "Jestomat", MB_OKCANCEL);
                             screen.Key(VK_ESCAPE, "\x1b");
                         },
                         [&] {
                             box = NativeOf(GetActiveWindow());
                             dialog = NativeOf(Dialog());
                             screen.Click(kOwnerX, kOwnerY);
                         },
                         [&] {
                             focusedAfterClick = screen.Focused();
                             screen.Key(VK_RETURN, "\r");
                         },
                         // Only if Enter was lost: the box and the dialog are closed.
                         [&] { screen.RequestClose(box); }, [&] { screen.RequestClose(dialog); }}),
              IDCANCEL);
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(focusedAfterClick, box) << "the box has the focus back";
    EXPECT_TRUE(Received(WM_LBUTTONDOWN).empty());
}

}  // namespace
