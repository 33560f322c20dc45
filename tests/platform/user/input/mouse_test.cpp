// Mouse input: client coordinates, non-client handling (caption drag, the
// close button), disabled windows and the display's close request.
#include <gtest/gtest.h>

#include "tests/platform/user/headless_desktop.h"

namespace {

using Mouse = HeadlessDesktop;

// Feeds pointer input and close requests to a headless screen and checks which window messages
// come out, for which window and in which coordinates. Tests show a window, act on `screen` in
// screen coordinates, then have DrainQueue dispatch and return what was queued, while Received
// looks up what the window procedures were handed. Messages from creating and showing a window are
// usually drained first, so that the counts cover the input alone. Input waits in the queue until
// then, so a whole press, move and release can be given before anything handles it.
TEST_F(Mouse, ButtonsReachTheClientAreaInClientCoordinates)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 212, 20, 600, 50);
    ShowWindow(window, SW_SHOW);
    DrainQueue();
    struct Case {
        int button;
        UINT down, up;
    };
    for (Case item : {Case{1, WM_LBUTTONDOWN, WM_LBUTTONUP}, Case{3, WM_RBUTTONDOWN, WM_RBUTTONUP},
                      Case{2, WM_MBUTTONDOWN, WM_MBUTTONUP}}) {
        SCOPED_TRACE(item.button);
        // The added 1 is the border of WS_POPUPWINDOW: screen x 212 + 1 + 300 = 513 must arrive as
        // client x 300, and y 20 + 1 + 40 = 61 as 40, while `pt` keeps the screen position.
        screen.Click(212 + 1 + 300, 20 + 1 + 40, item.button);
        std::vector<MSG> messages = DrainQueue();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].message, item.down);
        EXPECT_EQ(messages[1].message, item.up);
        EXPECT_EQ(messages[1].hwnd, window);
        EXPECT_EQ(LOWORD(messages[1].lParam), 300);
        EXPECT_EQ(HIWORD(messages[1].lParam), 40);
        EXPECT_EQ(messages[1].pt.x, 513);
    }
}

TEST_F(Mouse, MotionWithAButtonHeldSaysSo)
{
    HWND window = MakeWindow(WS_POPUP, 0, 0, 100, 100);
    ShowWindow(window, SW_SHOW);
    DrainQueue();
    screen.PressButton(10, 10, 1);
    screen.MovePointer(20, 20);
    screen.ReleaseButton(20, 20, 1);
    std::vector<MSG> messages = DrainQueue();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(messages[1].wParam, static_cast<WPARAM>(MK_LBUTTON));
    // wParam holds the buttons still down after the event, so releasing the only one gives 0.
    EXPECT_EQ(messages[2].wParam, 0u);
}

TEST_F(Mouse, PressActivatesAnInactiveWindow)
{
    HWND behind = MakeWindow(WS_POPUPWINDOW, 0, 0, 100, 100);
    ShowWindow(behind, SW_SHOW);
    HWND front = MakeWindow(WS_POPUPWINDOW, 200, 0, 100, 100);
    ShowWindow(front, SW_SHOW);
    DrainQueue();
    ASSERT_EQ(GetActiveWindow(), front);
    // (50, 50) lies in `behind` alone, because `front` starts at x 200.
    screen.Click(50, 50);
    std::vector<MSG> messages = DrainQueue();
    EXPECT_EQ(GetActiveWindow(), behind);
    EXPECT_EQ(GetFocus(), behind);
    ASSERT_EQ(messages.size(), 2u);  // the press itself still arrives
    EXPECT_EQ(messages[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
}

TEST_F(Mouse, DisabledWindowGetsNoInput)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 100, 100);
    ShowWindow(window, SW_SHOW);
    DrainQueue();
    // The result is whether the window was disabled before the call, hence FALSE for a window that
    // was enabled.
    EXPECT_FALSE(EnableWindow(window, FALSE));
    EXPECT_FALSE(IsWindowEnabled(window));
    log.clear();
    screen.Click(50, 50);
    screen.Key('A', "a");
    screen.RequestClose(NativeOf(window));
    EXPECT_TRUE(DrainQueue().empty());
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(EnableWindow(window, TRUE));  // it was disabled
    screen.Click(50, 50);
    EXPECT_EQ(DrainQueue().size(), 2u);
}

TEST_F(Mouse, ClickOnADisabledChildGoesToItsParent)
{
    HWND window = MakeWindow(WS_POPUP, 0, 0, 100, 100);
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, window);
    ShowWindow(window, SW_SHOW);
    DrainQueue();
    // The parent has no border, so (15, 15) falls in the child's square from 10 to 30 for both
    // clicks; only the child's enabled state changes the target.
    screen.Click(15, 15);
    EXPECT_EQ(DrainQueue().front().hwnd, child);
    EnableWindow(child, FALSE);
    screen.Click(15, 15);
    EXPECT_EQ(DrainQueue().front().hwnd, window);
}

TEST_F(Mouse, CloseRequestOfTheDisplayClosesTheWindow)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 100, 100);
    ShowWindow(window, SW_SHOW);
    screen.RequestClose(NativeOf(window));
    std::vector<MSG> messages = DrainQueue();
    ASSERT_FALSE(messages.empty());
    // WM_CLOSE is the last message from the queue; WM_DESTROY goes straight to the window
    // procedure and so shows up only in the log.
    EXPECT_EQ(messages.back().message, static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(Received(WM_DESTROY).size(), 1u);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Mouse, CaptionDragMovesTheWindow)
{
    HWND window = MakeWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 100, 200, 100);
    ShowWindow(window, SW_SHOW);
    DrainQueue();
    screen.PressButton(150, 110, 1);
    screen.MovePointer(160, 115);
    // The window follows the offset from the press: (190, 140) less (150, 110) is (40, 30), which
    // takes the origin from (100, 100) to (140, 130). The earlier move must not be added on top.
    screen.MovePointer(190, 140);
    screen.ReleaseButton(190, 140, 1);
    DrainQueue();
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 140);
    EXPECT_EQ(rect.top, 130);
    EXPECT_EQ(screen.Find(NativeOf(window))->x, 140);
    EXPECT_TRUE(Received(WM_LBUTTONUP).empty());  // the drag took the release
}

TEST_F(Mouse, CloseButtonClosesOnReleaseOverIt)
{
    HWND window = MakeWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 100, 200, 100);
    ShowWindow(window, SW_SHOW);
    DrainQueue();
    // The point is 13 pixels in from the right edge at 300, so x is 287, and 12 below the top.
    POINT close{100 + 200 - 3 - 2 - 8, 112};
    screen.PressButton(close.x, close.y, 1);
    screen.ReleaseButton(close.x - 50, close.y, 1);  // moved off: nothing
    DrainQueue();
    EXPECT_TRUE(IsWindow(window));
    screen.Click(close.x, close.y);
    DrainQueue();
    // Exactly one WM_CLOSE in the whole log also shows that the abandoned press sent none.
    EXPECT_EQ(Received(WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(window));
}

}  // namespace
