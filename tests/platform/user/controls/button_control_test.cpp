// Push buttons and the automatic check box: clicks released inside, Space,
// BM_GETCHECK and BM_SETCHECK, and the WM_COMMAND with the id.
#include <gtest/gtest.h>

#include "tests/platform/user/dialog_desktop.h"

namespace {

class ButtonControl : public DialogDesktop {
protected:
    POINT CenterOf(int id)
    {
        RECT rect;
        GetWindowRect(Control(id), &rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
};

TEST_F(ButtonControl, CheckBoxTogglesOnClickAndSpaceAndTellsItsDialog)
{
    HWND owner = Owner();
    std::vector<UINT> states;
    auto note = [&] { states.push_back(IsDlgButtonChecked(Dialog(), 102)); };
    RunDialog("DelayDialog", owner,
              {note, [&] { POINT box = CenterOf(102); screen.Click(box.x, box.y); }, note,
               [&] { screen.Key(VK_SPACE, " "); }, note,
               [&] { CheckDlgButton(Dialog(), 102, BST_CHECKED); }, note,
               [&] { PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0); }});
    EXPECT_EQ(states, (std::vector<UINT>{BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED, BST_CHECKED}));
    EXPECT_EQ(commands, (std::vector<WPARAM>{102, 102, IDCANCEL})) << "setting the check tells nothing";
}

TEST_F(ButtonControl, PushButtonClicksOnlyWhenReleasedInside)
{
    HWND owner = Owner();
    RunDialog("AddLineDialog", owner, {[&] {
                                           POINT ok = CenterOf(IDOK);
                                           screen.PressButton(ok.x, ok.y, 1);
                                           screen.MovePointer(ok.x, ok.y + 18);  // off the button, still on the dialog
                                           screen.ReleaseButton(ok.x, ok.y + 18, 1);
                                       },
                                       [&] {
                                           POINT cancel = CenterOf(IDCANCEL);
                                           screen.Click(cancel.x, cancel.y);
                                       }});
    EXPECT_EQ(commands, std::vector<WPARAM>{IDCANCEL});
}

TEST_F(ButtonControl, FocusedPushButtonShowsTheDefaultOutline)
{
    HWND owner = Owner();
    uint32_t before = 0, after = 0;
    auto corner = [&] {
        RECT button, dialog;
        GetWindowRect(Control(IDCANCEL), &button);
        GetWindowRect(Dialog(), &dialog);
        return screen.PixelAt(NativeOf(Dialog()), button.left - dialog.left, button.top - dialog.top);
    };
    RunDialog("AddLineDialog", owner,
              {[&] { before = corner(); }, [&] { screen.Key(VK_TAB, "\t"); }, [&] { screen.Key(VK_TAB, "\t"); },
               [&] { after = corner(); }, [&] { screen.Key(VK_ESCAPE, "\x1b"); }});
    EXPECT_NE(before, 0u);
    EXPECT_EQ(after, 0u) << "the outline is black";
}

}  // namespace
