// The headless display: stacking, pointer targets, pixels and the clock.
#include <gtest/gtest.h>

#include "platform/display/headless_backend.h"

namespace {

using display::Event;
using display::EventKind;
using display::HeadlessBackend;
using display::WindowKind;

// The list that is set comes back in its own order, not sorted by position: the monitor at x 1024
// stays first, before the one at 0.
TEST(HeadlessBackend, PlainScreenIsOneMonitorUnlessATestSetsMore)
{
    HeadlessBackend screen(800, 600);
    std::vector<display::ScreenArea> monitors = screen.Monitors();
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_EQ(monitors[0].x, 0);
    EXPECT_EQ(monitors[0].y, 0);
    EXPECT_EQ(monitors[0].width, 800);
    EXPECT_EQ(monitors[0].height, 600);
    screen.SetMonitors({{1024, 0, 1280, 1024}, {0, 0, 1024, 768}});
    ASSERT_EQ(screen.Monitors().size(), 2u);
    EXPECT_EQ(screen.Monitors()[0].x, 1024);
}

TEST(HeadlessBackend, TopMostWindowsStayAboveOthers)
{
    HeadlessBackend screen;
    auto topmost = screen.Create(WindowKind::Normal, 0, 0, 100, 100, "top");
    auto plain = screen.Create(WindowKind::Normal, 0, 0, 100, 100, "plain");
    screen.Show(topmost, true, false);
    // Shown later and given the focus, yet it must stay below the topmost window: stacking and
    // focus are separate.
    screen.Show(plain, false, true);
    EXPECT_EQ(screen.WindowAt(50, 50), topmost);
    EXPECT_EQ(screen.Focused(), plain);
    screen.Hide(topmost);
    EXPECT_EQ(screen.WindowAt(50, 50), plain);
    // The right edge is exclusive: a window at 0 and 100 wide covers x 0 to 99, and 0 stands for
    // no window.
    EXPECT_EQ(screen.WindowAt(100, 50), 0u);
}

TEST(HeadlessBackend, PointerEventsCarryWindowAndScreenPositions)
{
    HeadlessBackend screen;
    auto window = screen.Create(WindowKind::Normal, 200, 20, 600, 50, "w");
    screen.Show(window, true, true);
    // The window starts at (200, 20), so the screen point (210, 30) is (10, 10) inside it. One
    // click queues a press and a release.
    screen.Click(210, 30, 3);
    screen.Click(5, 5);  // over no window: lost
    Event event;
    ASSERT_TRUE(screen.NextEvent(&event, 0));
    EXPECT_EQ(event.kind, EventKind::ButtonDown);
    EXPECT_EQ(event.window, window);
    EXPECT_EQ(event.x, 10);
    EXPECT_EQ(event.y, 10);
    EXPECT_EQ(event.rootX, 210);
    EXPECT_EQ(event.button, 3);
    ASSERT_TRUE(screen.NextEvent(&event, 0));
    EXPECT_EQ(event.kind, EventKind::ButtonUp);
    // The queue is empty after two events, which shows that the click at (5, 5) left nothing
    // behind.
    EXPECT_FALSE(screen.NextEvent(&event, 0));
}

TEST(HeadlessBackend, GrabbingWindowGetsPointerEventsEverywhere)
{
    HeadlessBackend screen;
    auto menu = screen.Create(WindowKind::Popup, 100, 100, 50, 50, "");
    screen.Show(menu, true, false);
    // With the grab, a click outside the window still goes to it, with positions relative to its
    // corner: 10 - 100 = -90.
    screen.GrabPointer(menu);
    screen.Click(10, 10);
    Event event;
    ASSERT_TRUE(screen.NextEvent(&event, 0));
    EXPECT_EQ(event.window, menu);
    EXPECT_EQ(event.x, -90);
}

TEST(HeadlessBackend, PutPixelsCopiesTheRectangleClippedToTheWindow)
{
    HeadlessBackend screen;
    auto window = screen.Create(WindowKind::Normal, 0, 0, 4, 3, "");
    std::vector<uint32_t> pixels(4 * 3, 0x112233);
    // The 10 × 10 rectangle at (1, 1) reaches beyond the 4 × 3 window, so only columns 1 to 3 of
    // rows 1 and 2 are written; (0, 0) keeps its initial 0.
    screen.PutPixels(window, pixels.data(), 4, 1, 1, 10, 10);
    EXPECT_EQ(screen.PixelAt(window, 0, 0), 0u);
    EXPECT_EQ(screen.PixelAt(window, 1, 1), 0x112233u);
    EXPECT_EQ(screen.PixelAt(window, 3, 2), 0x112233u);
}

// A timeout of 0 only looks at the queue and does not count as a wait. An empty wait of 5000 ms
// moves the simulated clock by just that.
TEST(HeadlessBackend, WaitingMovesTheClockByTheTimeout)
{
    HeadlessBackend screen;
    Event event;
    EXPECT_FALSE(screen.NextEvent(&event, 0));
    EXPECT_EQ(screen.NowMs(), 0u);
    EXPECT_EQ(screen.WaitCount(), 0);
    EXPECT_FALSE(screen.NextEvent(&event, 5000));
    EXPECT_EQ(screen.NowMs(), 5000u);
    EXPECT_EQ(screen.WaitCount(), 1);
}

TEST(HeadlessBackend, IdleHandlerCanFeedTheWait)
{
    HeadlessBackend screen;
    auto window = screen.Create(WindowKind::Normal, 0, 0, 10, 10, "");
    screen.Show(window, false, true);
    // The handler queues a key while NextEvent finds nothing to return, so even the wait with
    // timeout -1 ends, and the clock stays at 0.
    screen.OnIdle([&] { screen.Key(0x41, "a"); });
    Event event;
    ASSERT_TRUE(screen.NextEvent(&event, -1));
    EXPECT_EQ(event.kind, EventKind::KeyDown);
    EXPECT_EQ(event.text, "a");
    EXPECT_EQ(screen.NowMs(), 0u);
}

}  // namespace
