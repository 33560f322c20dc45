// The display's end of the session reaches every top-level window as
// WM_QUERYENDSESSION and then WM_ENDSESSION, and ends the message loop.
#include <gtest/gtest.h>

#include <signal.h>

#include <vector>

#include "platform/display/session_end.h"
#include "tests/platform/user/headless_desktop.h"

namespace {

using SessionEnd = HeadlessDesktop;

// The session's messages the windows got, in order, and the loop's end.
std::vector<RecordedMessage> SessionMessagesUntilQuit(std::vector<RecordedMessage> &log, MSG *quit)
{
    while (GetMessageA(quit, nullptr, 0, 0)) DispatchMessageA(quit);
    std::vector<RecordedMessage> seen;
    for (const RecordedMessage &m : log) {
        if (m.message == WM_QUERYENDSESSION || m.message == WM_ENDSESSION) seen.push_back(m);
    }
    return seen;
}

TEST_F(SessionEnd, AsksEveryTopLevelWindowThenEndsItsSessionAndTheLoop)
{
    HWND first = MakeWindow(WS_POPUPWINDOW, 10, 10, 100, 50);
    HWND second = MakeWindow(WS_OVERLAPPEDWINDOW, 200, 10, 100, 50);
    MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, second);  // gets neither
    // A window that refuses is told all the same: the end cannot be refused.
    handler = [first](HWND window, UINT message, WPARAM, LPARAM) -> LRESULT {
        return window == first && message == WM_QUERYENDSESSION ? FALSE : -2;
    };
    screen.EndSession();

    MSG quit;
    const std::vector<RecordedMessage> seen = SessionMessagesUntilQuit(log, &quit);
    ASSERT_EQ(seen.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i].window, i % 2 == 0 ? first : second) << i;
        EXPECT_EQ(seen[i].message, i < 2 ? WM_QUERYENDSESSION : WM_ENDSESSION) << i;
        EXPECT_EQ(seen[i].wParam, i < 2 ? 0u : WPARAM{TRUE}) << i;
        EXPECT_EQ(seen[i].lParam, LPARAM{ENDSESSION_LOGOFF}) << i;
    }
    EXPECT_EQ(quit.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(quit.wParam, 0u);
}

// A second signal while the windows save, as from a logout that signals
// twice, is taken and changes nothing: the save goes on and the windows are
// told once; the signals stay caught. (One test: the signals are the
// process's.)
TEST_F(SessionEnd, ASignalIsTakenOnceAndASecondChangesNothing)
{
    display::WatchSessionEndSignals();
    HWND window = MakeWindow(WS_POPUPWINDOW, 10, 10, 100, 50);
    bool savedAfterTheSecond = false;
    handler = [&savedAfterTheSecond](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message != WM_ENDSESSION) return -2;
        raise(SIGTERM);
        raise(SIGINT);
        savedAfterTheSecond = true;
        return 0;
    };
    ASSERT_EQ(raise(SIGHUP), 0);

    MSG quit;
    const std::vector<RecordedMessage> seen = SessionMessagesUntilQuit(log, &quit);
    EXPECT_TRUE(savedAfterTheSecond);
    ASSERT_EQ(seen.size(), 2u) << "told more than once";
    EXPECT_EQ(seen[1].window, window);
    EXPECT_EQ(seen[1].message, static_cast<UINT>(WM_ENDSESSION));
    EXPECT_EQ(quit.message, static_cast<UINT>(WM_QUIT));
    EXPECT_FALSE(display::TakeSessionEndSignal()) << "taken twice";
    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_FALSE(display::TakeSessionEndSignal()) << "reported after the end";
}

}  // namespace
