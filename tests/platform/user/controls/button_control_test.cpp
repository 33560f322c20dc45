// Push buttons and the automatic check box: clicks released inside, Space,
// BM_GETCHECK and BM_SETCHECK, and the WM_COMMAND with the id.
#include <gtest/gtest.h>

#include "tests/platform/user/dialog_desktop.h"

namespace {

// Runs the program's dialogs and works their buttons with pointer, keys and messages. Each test
// hands RunDialog a list of steps that act on the open dialog or record what it shows; the last
// step closes it, and the records are checked afterwards. The ids from WM_COMMAND arrive in
// commands, which shows whether an action told the dialog anything. Steps that need a control's
// place get it from CenterOf, in the screen coordinates that the pointer functions take.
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
    HWND owner = ShowTaglineLike();
    std::vector<UINT> states;
    auto note = [&] { states.push_back(IsDlgButtonChecked(Dialog(), 102)); };
    RunDialog("DelayDialog", owner,
              {note,
               [&] {
                   POINT box = CenterOf(102);
                   screen.Click(box.x, box.y);
               },
               note, [&] { screen.Key(VK_SPACE, " "); }, note,
               [&] { CheckDlgButton(Dialog(), 102, BST_CHECKED); }, note,
               [&] { PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0); }});
    EXPECT_EQ(states, (std::vector<UINT>{BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED, BST_CHECKED}));
    EXPECT_EQ(commands, (std::vector<WPARAM>{102, 102, IDCANCEL}))
        << "setting the check tells nothing";
}

TEST_F(ButtonControl, PushButtonClicksOnlyWhenReleasedInside)
{
    HWND owner = ShowTaglineLike();
    RunDialog("AddLineDialog", owner,
              {[&] {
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
    HWND owner = ShowTaglineLike();
    uint32_t before = 0, after = 0;
    auto corner = [&] {
        RECT button, dialog;
        GetWindowRect(Control(IDCANCEL), &button);
        GetWindowRect(Dialog(), &dialog);
        return screen.PixelAt(NativeOf(Dialog()), button.left - dialog.left,
                              button.top - dialog.top);
    };
    RunDialog("AddLineDialog", owner,
              {[&] { before = corner(); }, [&] { screen.Key(VK_TAB, "\t"); },
               [&] { screen.Key(VK_TAB, "\t"); }, [&] { after = corner(); },
               [&] { screen.Key(VK_ESCAPE, "\x1b"); }});
    EXPECT_NE(before, 0u);
    EXPECT_EQ(after, 0u) << "the outline is black";
}

TEST_F(ButtonControl, CheckBoxFocusDotsLeaveTheLabelRoom)
{
    // The dotted rectangle around the focused check box's label; inside it,
    // two clear rows above and below the letters and a clear column beside
    // them, as the classic control leaves.
    HWND owner = ShowTaglineLike();
    std::vector<std::string> rows;
    RunDialog("DelayDialog", owner,
              {[&] {
                   // Away from the field, onto the check box.
                   SetFocus(Control(102));
               },
               [&] {
                   RECT box, dialog;
                   GetWindowRect(Control(102), &box);
                   GetWindowRect(Dialog(), &dialog);
                   for (int y = box.top; y < box.bottom; ++y) {
                       std::string row;
                       for (int x = box.left + 16; x < box.right; ++x)
                           row += screen.PixelAt(NativeOf(Dialog()), x - dialog.left,
                                                 y - dialog.top) == 0xC0C0C0u
                                      ? '.'
                                      : '#';
                       rows.push_back(row);
                   }
               },
               [&] { PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0); }});
    // The dotted lines are the first and last rows with ink.
    size_t top = 0, bottom = rows.size() - 1;
    while (top < rows.size() && rows[top].find('#') == std::string::npos) ++top;
    while (bottom > top && rows[bottom].find('#') == std::string::npos) --bottom;
    ASSERT_GT(bottom, top + 5);
    const size_t left = rows[top].find('#');
    for (size_t y : {top + 1, top + 2, bottom - 2, bottom - 1}) {
        SCOPED_TRACE(y);
        // Only the dots of the two sides.
        EXPECT_EQ(rows[y].substr(left + 1, rows[top].rfind('#') - left - 1).find('#'),
                  std::string::npos)
            << rows[y];
    }
    for (size_t y = top + 1; y < bottom; ++y)
        EXPECT_EQ(rows[y][left + 1], '.') << "no letter touches the left side";
}

}  // namespace
