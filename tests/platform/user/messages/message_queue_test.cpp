// The queue's order (posted, input, paint, timer), WM_QUIT, PeekMessageA
// and the nested loops that serve the same queue.
#include <gtest/gtest.h>

#include "tests/platform/user/headless_desktop.h"

namespace {

using MessageQueue = HeadlessDesktop;

TEST_F(MessageQueue, PostedThenInputThenPaintThenTimer)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 100, 100, 200, 50);
    ShowWindow(window, SW_SHOW);
    SetTimer(window, 1, 10, nullptr);
    screen.Click(150, 120);
    PostMessageA(window, WM_USER, 7, 8);
    // The timer is due once the clock has moved; paints keep coming until
    // the window is painted, so the timer waits behind them.
    std::vector<UINT> order;
    MSG message;
    while (order.size() < 4 && GetMessageA(&message, nullptr, 0, 0)) {
        order.push_back(message.message);
        if (message.message == WM_PAINT) {
            DispatchMessageA(&message);        // DefWindowProcA paints and validates
            SetTimer(window, 1, 10, nullptr);  // from now: due only after waiting
        }
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_PAINT}));
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, WM_TIMER);
    KillTimer(window, 1);
}

TEST_F(MessageQueue, QuitEndsTheLoopWithItsCode)
{
    PostQuitMessage(3);
    MSG message;
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), FALSE);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 3u);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, QuitComesAfterMessagesPostedBeforeIt)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 10, 10);
    PostQuitMessage(0);
    PostMessageA(window, WM_DESTROY, 0, 0);
    MSG message;
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_DESTROY));
    EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
}

TEST_F(MessageQueue, PeekWithoutRemovingLeavesTheMessage)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 10, 10);
    PostMessageA(window, WM_USER + 1, 0, 0);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_USER + 1));
    EXPECT_EQ(message.hwnd, window);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, PostingToNoWindowFailsAndSendingCallsAtOnce)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 10, 10);
    handler = [](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        return message == WM_USER ? static_cast<LRESULT>(wParam * 2) : -2;
    };
    EXPECT_EQ(SendMessageA(window, WM_USER, 21, 0), 42);
    DestroyWindow(window);
    EXPECT_FALSE(PostMessageA(window, WM_USER, 0, 0));
    EXPECT_EQ(SendMessageA(window, WM_USER, 21, 0), 0);
}

TEST_F(MessageQueue, DispatchOfAMessageForAGoneWindowDoesNothing)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 10, 10);
    PostMessageA(window, WM_DESTROY, 0, 0);
    PostMessageA(window, WM_DESTROY, 0, 0);
    DestroyWindow(window);
    log.clear();
    DrainQueue();
    EXPECT_TRUE(log.empty());
}

TEST_F(MessageQueue, NestedCaptionDragPostsAQuitItRetrievesAgain)
{
    HWND window = MakeWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 100, 200, 100);
    ShowWindow(window, SW_SHOW);
    DrainQueue();
    // The user presses on the caption; while the drag runs, the program
    // decides to quit.
    screen.PressButton(150, 110, 1);
    screen.OnIdle([&] { PostQuitMessage(9); });
    MSG message;
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    ASSERT_EQ(message.message, static_cast<UINT>(WM_NCLBUTTONDOWN));
    DispatchMessageA(&message);  // the drag's own loop runs in here
    screen.OnIdle(nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(screen.Grabbed(), 0u);
    EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.wParam, 9u);
}

}  // namespace
