// The small things a Windows user notices around dialogs: the I-beam over
// edit fields, a caption that shows inactive while another program has the
// keyboard, and the bell of the warning and question boxes and of a click
// on a disabled owner.
#include <gtest/gtest.h>

#include "platform/user/windows/frame.h"
#include "platform/user/windows/window.h"
#include "tests/platform/user/dialog_desktop.h"

namespace {

using display::PointerShape;

class DesktopManners : public DialogDesktop {
protected:
    // The point at the middle of a window, on the screen.
    static POINT MiddleOf(HWND window)
    {
        RECT rect{};
        GetWindowRect(window, &rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    PointerShape ShapeOver(HWND window) const { return screen.Find(NativeOf(window))->pointer; }

    // The colour the display shows in the dialog's caption, as a COLORREF.
    COLORREF CaptionColour(HWND dialog) const
    {
        const WindowObject *window = LookUpWindow(dialog);
        const RECT caption = CaptionRectOf(window->style, window->exStyle, window->surface.width);
        const uint32_t pixel = screen.PixelAt(NativeOf(dialog), caption.left + 1, caption.top + 1);
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

    // A point of the owner window that the dialog over it leaves free.
    static constexpr int kOwnerX = 750, kOwnerY = 40;
};

TEST_F(DesktopManners, PointerIsAnIBeamOverTheEditFieldOnly)
{
    HWND owner = ShowTaglineLike();
    PointerShape overEdit = PointerShape::Arrow, overButton = PointerShape::TextBeam;
    RunDialog("AddLineDialog", owner,
              {[&] {
                   const POINT edit = MiddleOf(Control(101));
                   screen.MovePointer(edit.x, edit.y);
               },
               [&] {
                   overEdit = ShapeOver(Dialog());
                   const POINT button = MiddleOf(Control(IDCANCEL));
                   screen.MovePointer(button.x, button.y);
               },
               [&] {
                   overButton = ShapeOver(Dialog());
                   screen.Key(VK_ESCAPE, "\x1b");
               }});
    EXPECT_EQ(overEdit, PointerShape::TextBeam);
    EXPECT_EQ(overButton, PointerShape::Arrow);
}

TEST_F(DesktopManners, CaptionShowsInactiveWhileAnotherProgramHasTheKeyboard)
{
    screen.FocusOnClick(true);
    HWND owner = ShowTaglineLike();
    COLORREF whileAway = 0, back = 0;
    HWND activeWhileAway = owner, activeBack = nullptr;
    int focusedBack = 0;
    RunDialog("AddLineDialog", owner,
              {[&] { screen.FocusOtherProgram(); },
               [&] {
                   whileAway = CaptionColour(Dialog());
                   activeWhileAway = GetActiveWindow();
                   // Back through a click on the owner.
                   screen.Click(kOwnerX, kOwnerY);
               },
               [&] {
                   back = CaptionColour(Dialog());
                   activeBack = GetActiveWindow();
                   focusedBack = FocusedId();
                   screen.Key(VK_ESCAPE, "\x1b");
               }});
    EXPECT_EQ(whileAway, GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(activeWhileAway, nullptr);
    EXPECT_EQ(back, GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(activeBack, Dialog());
    EXPECT_EQ(focusedBack, 101) << "the edit field has the keyboard again";
}

TEST_F(DesktopManners, WarningAndQuestionBoxesBeepAndPlainOnesDoNot)
{
    HWND owner = ShowTaglineLike();
    struct Case {
        const char *name;
        UINT style;
        int beeps;
    };
    for (const Case &box :
         {Case{"warning", MB_ICONWARNING, 1}, Case{"question", MB_ICONQUESTION | MB_YESNO, 1},
          Case{"plain", MB_OK, 0}}) {
        SCOPED_TRACE(box.name);
        const int before = screen.Beeps();
        Script({[&] { screen.Key(VK_ESCAPE, "\x1b"); }, [&] { screen.Key('N', "n"); }});
        MessageBoxA(owner, "Jestomat", "Jestomat", box.style);
        EXPECT_EQ(screen.Beeps() - before, box.beeps);
    }
}

TEST_F(DesktopManners, ClickOnTheDisabledOwnerBeeps)
{
    HWND owner = ShowTaglineLike();
    int beeps = 0;
    RunDialog("AddLineDialog", owner,
              {[&] { screen.Click(kOwnerX, kOwnerY); },
               [&] {
                   beeps = screen.Beeps();
                   screen.Key(VK_ESCAPE, "\x1b");
               }});
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(Received(WM_LBUTTONDOWN).empty());
}

}  // namespace
