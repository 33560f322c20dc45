// A window that the window manager (or the user through it) puts elsewhere
// than the program asked: its rectangle follows, it hears of the move as
// after a move by the user on Windows, clicks find it at its new place, and
// what opens relative to it opens relative to where it is.
#include <gtest/gtest.h>

#include "tests/platform/user/headless_desktop.h"

namespace {

class WindowManagerMoves : public HeadlessDesktop {
protected:
    // The tagline-like window, with what its showing sent forgotten.
    HWND ShowSettledTaglineLike()
    {
        HWND window = ShowTaglineLike();
        DrainQueue();
        log.clear();
        return window;
    }

    RECT RectOf(HWND window)
    {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect;
    }

    // The messages of these kinds the window got, in order.
    std::vector<UINT> Sequence(std::initializer_list<UINT> kinds) const
    {
        std::vector<UINT> sequence;
        for (const RecordedMessage &message : log) {
            for (UINT kind : kinds) {
                if (message.message == kind) sequence.push_back(kind);
            }
        }
        return sequence;
    }
};

TEST_F(WindowManagerMoves, RectangleFollowsAndTheWindowHearsOfTheMove)
{
    HWND window = ShowSettledTaglineLike();
    screen.MoveAsWindowManager(NativeOf(window), 212, 32);
    DrainQueue();
    EXPECT_EQ(RectOf(window).top, 32);
    EXPECT_EQ(RectOf(window).bottom, 82);
    EXPECT_EQ(Sequence({WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
              (std::vector<UINT>{WM_WINDOWPOSCHANGED, WM_MOVE}));
    const std::vector<RecordedMessage> moves = Received(WM_MOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(213, 33)) << "the client area's corner";

    // Put where it already is: nothing to tell.
    log.clear();
    screen.MoveAsWindowManager(NativeOf(window), 212, 32);
    DrainQueue();
    EXPECT_TRUE(Received(WM_WINDOWPOSCHANGED).empty());
}

TEST_F(WindowManagerMoves, ClickLandsWhereTheWindowIsNow)
{
    HWND window = ShowSettledTaglineLike();
    screen.MoveAsWindowManager(NativeOf(window), 100, 300);
    screen.Click(400, 345);
    DrainQueue();
    const std::vector<RecordedMessage> releases = Received(WM_LBUTTONUP);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].lParam, MAKELPARAM(299, 44));
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    EXPECT_EQ(corner.x, 101);
    EXPECT_EQ(corner.y, 301);
}

TEST_F(WindowManagerMoves, ProgramMoveIsToldThroughWindowPosChangedToo)
{
    HWND window = ShowSettledTaglineLike();
    MoveWindow(window, 10, 10, 300, 40, TRUE);
    EXPECT_EQ(Sequence({WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
              (std::vector<UINT>{WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
    const std::vector<RecordedMessage> sizes = Received(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(298, 38));
}

TEST_F(WindowManagerMoves, ClassIconIsTheNativeWindowsIcon)
{
    WNDCLASSA iconClass{};
    iconClass.lpfnWndProc = DefWindowProcA;
    iconClass.lpszClassName = "WithIcon";
    iconClass.hIcon = LoadIconA(nullptr, "Jestomat");
    ASSERT_NE(iconClass.hIcon, nullptr);
    ASSERT_NE(RegisterClassA(&iconClass), 0);
    HWND window = CreateWindowExA(0, "WithIcon", "Jestomat", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
    const display::HeadlessBackend::NativeState *native = screen.Find(NativeOf(window));
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->iconWidth, 32);
    EXPECT_EQ(native->iconHeight, 32);
    ASSERT_EQ(native->icon.size(), 32u * 32u);
    size_t opaque = 0;
    for (uint32_t pixel : native->icon) opaque += (pixel >> 24) == 0xFF;
    EXPECT_GT(opaque, 0u);
    DestroyWindow(window);
    UnregisterClassA("WithIcon", nullptr);
}

}  // namespace
