// DialogBoxParamA with the program's three templates: sizes from dialog
// units, the controls as the templates list them, WM_INITDIALOG and the
// first focus, the owner disabled while the dialog runs, the whole queue
// served, and the ways a dialog ends.
#include <gtest/gtest.h>

#include <vector>

#include "platform/user/windows/frame.h"
#include "tests/platform/user/dialog_desktop.h"

namespace {

class DialogBox : public DialogDesktop {};

// One control as LayoutOf finds it or as a template case expects it.
struct Item {
    int id;
    DWORD style;
    RECT rect;  // pixels, in the dialog's client area
};

// A copy of what the dialog looked like, since the window is gone by the time the test compares
// it.
struct Layout {
    RECT client{};
    RECT window{};
    DWORD style = 0;
    std::string caption;
    std::vector<Item> items;
};

Layout LayoutOf(HWND dialog)
{
    Layout layout;
    GetClientRect(dialog, &layout.client);
    GetWindowRect(dialog, &layout.window);
    layout.style = static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE));
    char caption[64] = "";
    GetWindowTextA(dialog, caption, sizeof caption);
    layout.caption = caption;
    // Walks the children from first to last, which is the template's order; the expected items are
    // compared by index and rely on it.
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        RECT rect;
        GetWindowRect(control, &rect);
        POINT origin{0, 0};
        ClientToScreen(dialog, &origin);
        // Turns screen coordinates into client ones. With the client origin at (103, 122), a
        // control at (112, 146) lands at (9, 24).
        OffsetRect(&rect, -origin.x, -origin.y);
        layout.items.push_back(Item{GetDlgCtrlID(control),
                                    static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)), rect});
    }
    return layout;
}

// The dialog font (DejaVu Sans in a 13-pixel cell) has base units of 7 × 13
// pixels: x pixels are x × 7 / 4 and y pixels y × 13 / 8, each rounded.
struct TemplateCase {
    const char *name;
    const char *caption;
    SIZE client;
    // What the frame adds on each side of the client area, in the order left, top, right, bottom.
    FrameInsets frame;
    std::vector<Item> items;
};

TEST_F(DialogBox, TemplatesBecomeWindowsSizedInDialogUnits)
{
    // Sizes are the rounded pixel results. A client width of 389, for instance, is 222 units: 222
    // × 7 / 4 = 388.5, rounded up. Labels and icons share the id 0xFFFF, so only their position in
    // the list tells them apart.
    const TemplateCase cases[] = {
        {"AddLineDialog",
         "Add Tagline",
         {389, 99},
         {3, 22, 3, 3},
         {{0xFFFF, 0x50020001, {9, 24, 58, 37}},
          {101, 0x50810080, {61, 24, 369, 44}},
          {IDOK, 0x50010000, {86, 65, 142, 88}},
          {IDCANCEL, 0x50010000, {289, 65, 345, 88}}}},
        {"DelayDialog",
         "Change delay",
         {180, 138},
         {3, 22, 3, 3},
         {{101, 0x50810000, {86, 20, 135, 40}},
          {102, 0x50010003, {14, 59, 165, 79}},
          {IDOK, 0x50010000, {14, 104, 70, 127}},
          {IDCANCEL, 0x50010000, {112, 104, 168, 127}},
          {0xFFFF, 0x50020000, {44, 23, 79, 36}}}},
        {"AboutDialog",
         "About Jestomat",
         {247, 137},
         {3, 22, 3, 3},
         {{IDOK, 0x50010F00, {95, 104, 151, 127}},
          {0xFFFF, 0x50000003, {16, 13, 48, 45}},  // the icon's own size
          {0xFFFF, 0x50020001, {77, 13, 168, 26}},
          {0xFFFF, 0x50020001, {63, 33, 184, 46}},
          {0xFFFF, 0x50020001, {21, 59, 224, 72}},
          {0xFFFF, 0x50020001, {21, 75, 224, 88}}}},
    };
    HWND owner = ShowTaglineLike();
    for (const TemplateCase &c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout;
        // One horizontal base unit is 4 dialog units and one vertical is 8, so this rectangle must
        // map to exactly 7 × 13 pixels.
        RECT mapped{0, 0, 4, 8};
        initResult = FALSE;
        // Measures inside WM_INITDIALOG, when the controls already exist. The hook refers to
        // locals of this loop pass and is replaced in the next one before another dialog runs.
        onInit = [&](HWND dialog) {
            layout = LayoutOf(dialog);
            MapDialogRect(dialog, &mapped);
            // 42 is neither IDOK, IDCANCEL nor the -1 of a failure, so getting it back shows that
            // this call ended the dialog.
            EndDialog(dialog, 42);
        };
        EXPECT_EQ(RunDialog(c.name, owner, {}), 42) << "ended from WM_INITDIALOG, never shown";
        EXPECT_EQ(layout.caption, c.caption);
        EXPECT_EQ(mapped.right, 7);
        EXPECT_EQ(mapped.bottom, 13);
        EXPECT_EQ(layout.client.right, c.client.cx);
        EXPECT_EQ(layout.client.bottom, c.client.cy);
        // For AddLineDialog the outer size is 389 + 3 + 3 = 395 by 99 + 22 + 3 = 124.
        EXPECT_EQ(layout.window.right - layout.window.left,
                  c.client.cx + c.frame.left + c.frame.right);
        EXPECT_EQ(layout.window.bottom - layout.window.top,
                  c.client.cy + c.frame.top + c.frame.bottom);
        // Stops the test here on a mismatch, as the loop below indexes both lists by the same i.
        ASSERT_EQ(layout.items.size(), c.items.size());
        for (size_t i = 0; i < c.items.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(layout.items[i].id, c.items[i].id);
            EXPECT_EQ(layout.items[i].style, c.items[i].style);
            EXPECT_TRUE(EqualRect(&layout.items[i].rect, &c.items[i].rect))
                << layout.items[i].rect.left << "," << layout.items[i].rect.top << ","
                << layout.items[i].rect.right << "," << layout.items[i].rect.bottom;
        }
        // Ending from WM_INITDIALOG must leave the owner enabled too.
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

TEST_F(DialogBox, MissingTemplateOrForeignModuleGivesMinusOne)
{
    HWND owner = ShowTaglineLike();
    EXPECT_EQ(RunDialog("NoSuchDialog", owner, {}), -1);
    // Called directly because RunDialog passes a null module. The null procedure doesn't matter,
    // as no dialog is expected to be created.
    EXPECT_EQ(
        DialogBoxParamA(reinterpret_cast<HINSTANCE>(0x1234), "AboutDialog", owner, nullptr, 0), -1);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogBox, TemplateNamesMatchWhateverTheCase)
{
    HWND owner = ShowTaglineLike();
    initResult = FALSE;
    // The hook's 7 can come back only if the template was found; a failed lookup gives -1.
    onInit = [](HWND dialog) { EndDialog(dialog, 7); };
    EXPECT_EQ(RunDialog("ADDLINEDIALOG", owner, {}), 7);
    EXPECT_EQ(RunDialog("addlinedialog", owner, {}), 7);
}

TEST_F(DialogBox, InitDialogReturningTrueFocusesTheFirstTabStop)
{
    struct Case {
        const char *name;
        INT_PTR init;
        int focused;
    };
    const Case cases[] = {
        {"AddLineDialog", TRUE, 101},
        {"DelayDialog", TRUE, 101},
        {"AboutDialog", TRUE, IDOK},
    };
    HWND owner = ShowTaglineLike();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        initResult = c.init;
        // No control has this id, so a step that never ran shows up as a failure.
        int focused = -1;
        HWND active = nullptr;
        // The focus is read from a step, once the dialog's loop is running, and not in
        // WM_INITDIALOG, whose return value decides whether the default focus is set. Escape then
        // arrives as IDCANCEL, on which the fixture's procedure ends the dialog.
        EXPECT_EQ(RunDialog(c.name, owner, {[&] {
                                focused = FocusedId();
                                active = GetActiveWindow();
                                screen.Key(VK_ESCAPE, "\x1b");
                            }}),
                  IDCANCEL);
        EXPECT_EQ(focused, c.focused);
        EXPECT_NE(active, owner);
    }
}

TEST_F(DialogBox, InitDialogGetsTheCreationParameterAndTheFirstTabStop)
{
    HWND owner = ShowTaglineLike();
    WPARAM first = 0;
    // A procedure of its own, because the fixture's ignores lParam. It writes the wParam it gets
    // through the pointer passed as the creation parameter.
    struct Recorder {
        static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
        {
            if (message != WM_INITDIALOG) return FALSE;
            *reinterpret_cast<WPARAM *>(lParam) = wParam;
            // Ends with the id of the control named by wParam, so the 101 expected below proves
            // that the handle is the edit field's.
            EndDialog(dialog, GetDlgCtrlID(reinterpret_cast<HWND>(wParam)));
            return TRUE;
        }
    };
    EXPECT_EQ(DialogBoxParamA(nullptr, "DelayDialog", owner, Recorder::Procedure,
                              reinterpret_cast<LPARAM>(&first)),
              101);
    EXPECT_NE(first, 0u);
}

TEST_F(DialogBox, OwnerIsDisabledWhileTheDialogRunsAndActiveAfter)
{
    HWND owner = ShowTaglineLike();
    bool enabledDuring = true;
    HWND parent = nullptr;
    EXPECT_EQ(RunDialog("AddLineDialog", owner, {[&] {
                            enabledDuring = IsWindowEnabled(owner);
                            parent = GetParent(Dialog());
                            screen.Click(750, 40);  // on the owner, beside the dialog: lost
                            screen.Key(VK_ESCAPE, "\x1b");
                        }}),
              IDCANCEL);
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(parent, owner);
    // The log holds messages of windows of the fixture's own class, such as the owner, and none of
    // the dialog's, so an empty result means the click didn't get through.
    EXPECT_TRUE(Received(WM_LBUTTONUP).empty());
    EXPECT_TRUE(IsWindowEnabled(owner));
    // Dialog() still returns the old handle here; it must no longer name a window.
    EXPECT_FALSE(IsWindow(Dialog()));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogBox, OwnerStillPaintsWhileTheDialogRuns)
{
    HWND owner = ShowTaglineLike();
    // Serves the paints caused by showing the owner and then empties the log, so that a WM_PAINT
    // found later comes from the time of the dialog.
    DrainQueue();
    log.clear();
    RunDialog(
        "AboutDialog", owner,
        {[&] { InvalidateRect(owner, nullptr, TRUE); }, [&] { screen.Key(VK_RETURN, "\r"); }});
    bool ownerPainted = false;
    // The log is shared by all windows of the class, hence the check for the owner.
    for (const RecordedMessage &entry : Received(WM_PAINT)) ownerPainted |= entry.window == owner;
    EXPECT_TRUE(ownerPainted);
}

TEST_F(DialogBox, QuitEndsTheDialogAndReachesTheLoopOutside)
{
    HWND owner = ShowTaglineLike();
    // The dialog's loop takes the WM_QUIT, ends with 0 and has to post it again, or the
    // GetMessageA below would not see it.
    EXPECT_EQ(RunDialog("DelayDialog", owner, {[] { PostQuitMessage(3); }}), 0);
    EXPECT_FALSE(IsWindow(Dialog()));
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG message;
    // GetMessageA returns 0 for WM_QUIT only, and wParam carries the exit code, here 3.
    EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.wParam, 3u);
}

TEST_F(DialogBox, CloseButtonAndCloseRequestSendCancel)
{
    HWND owner = ShowTaglineLike();
    auto clickClose = [&] {
        RECT outer;
        GetWindowRect(Dialog(), &outer);
        // The rectangle is relative to the window's outer corner and depends on its width, so the
        // dialog's position is added before clicking the middle.
        RECT close = CloseButtonRectOf(WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME,
                                       outer.right - outer.left);
        screen.Click(outer.left + (close.left + close.right) / 2,
                     outer.top + (close.top + close.bottom) / 2);
    };
    EXPECT_EQ(RunDialog("DelayDialog", owner, {clickClose}), IDCANCEL);
    EXPECT_EQ(commands, std::vector<WPARAM>{IDCANCEL});
    // SetUp clears the list only once per test; without this the second run would add to the first
    // one's IDCANCEL.
    commands.clear();
    EXPECT_EQ(RunDialog("AboutDialog", owner, {[&] { screen.RequestClose(NativeOf(Dialog())); }}),
              IDCANCEL);
    EXPECT_EQ(commands, std::vector<WPARAM>{IDCANCEL});
}

TEST_F(DialogBox, DialogsDrawTheirOwnCaptionAndGreyFace)
{
    HWND owner = ShowTaglineLike();
    uint32_t caption = 0, face = 0;
    RunDialog("AboutDialog", owner,
              {[&] {
                   // Counted from the window's corner: less the frame of 3 and 22 this is client
                   // point (2, 38), left of all the controls, so it shows bare background. The
                   // point (5, 5) lies in the 22 rows above the client area.
                   face = screen.PixelAt(NativeOf(Dialog()), 5, 60);
                   caption = screen.PixelAt(NativeOf(Dialog()), 5, 5);
               },
               [&] { screen.Key(VK_RETURN, "\r"); }});
    EXPECT_EQ(face, 0xC0C0C0u);
    EXPECT_EQ(caption, 0x000080u) << "the active caption's dark blue";
}

}  // namespace
