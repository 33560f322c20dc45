// Timers on the headless display's virtual clock: no test waits.
#include <gtest/gtest.h>

#include "tests/platform/user/headless_desktop.h"

namespace {

using Timers = HeadlessDesktop;

// With an empty queue, GetMessageA sleeps until the timer is due and that sleep moves the virtual
// clock. A loop that polled in slices would reach the same 5000 but fail the wait count.
TEST_F(Timers, TimerFiresExactlyAfterItsPeriodWithOneWait)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 10, 10);
    uint64_t start = screen.NowMs();
    ASSERT_NE(SetTimer(window, 1, 5000, nullptr), 0u);
    MSG message;
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(message.hwnd, window);
    EXPECT_EQ(message.wParam, 1u);
    EXPECT_EQ(screen.NowMs() - start, 5000u);
    // The loop slept in the display once, for the whole period.
    EXPECT_EQ(screen.WaitCount(), 1);
}

TEST_F(Timers, PeriodicUntilKilled)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 10, 10);
    SetTimer(window, 1, 1000, nullptr);
    MSG message;
    GetMessageA(&message, nullptr, 0, 0);
    // No second SetTimer is needed: the timer rearms itself, so the two messages come at 1000 and
    // 2000.
    GetMessageA(&message, nullptr, 0, 0);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(screen.NowMs(), 2000u);
    EXPECT_TRUE(KillTimer(window, 1));
    EXPECT_FALSE(KillTimer(window, 1));  // killing a timer that is not running does nothing
    // With the timer killed, the idle hook has to end the wait: its quit message makes GetMessageA
    // return FALSE.
    screen.OnIdle([] { PostQuitMessage(0); });
    EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
}

TEST_F(Timers, SettingAgainRestartsThePeriod)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 10, 10);
    SetTimer(window, 1, 5000, nullptr);
    SetTimer(window, 2, 3000, nullptr);
    MSG message;
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.wParam, 2u);
    EXPECT_EQ(screen.NowMs(), 3000u);
    // Left running, timer 2 would fire again at 6000, ahead of the 8000 expected below.
    KillTimer(window, 2);
    SetTimer(window, 1, 5000, nullptr);  // replaced: now due at 8000
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.wParam, 1u);
    EXPECT_EQ(screen.NowMs(), 8000u);
}

TEST_F(Timers, DestroyedWindowsTimersStop)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 10, 10);
    SetTimer(window, 1, 1000, nullptr);
    DestroyWindow(window);
    EXPECT_FALSE(KillTimer(window, 1));
    EXPECT_EQ(SetTimer(window, 1, 1000, nullptr), 0u);
}

UINT_PTR firedId = 0;
void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) { firedId = id; }

TEST_F(Timers, TimerProcedureIsCalledByDispatch)
{
    // Without a window the requested id 0 is ignored; SetTimer picks an id, and KillTimer needs
    // that returned value.
    UINT_PTR id = SetTimer(nullptr, 0, 100, OnTimer);
    ASSERT_NE(id, 0u);
    MSG message;
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.hwnd, nullptr);
    // GetMessageA just fetches WM_TIMER; the procedure runs here. The id is known to be non-zero,
    // so a match with firedId proves the call.
    DispatchMessageA(&message);
    EXPECT_EQ(firedId, id);
    EXPECT_TRUE(KillTimer(nullptr, id));
}

}  // namespace
