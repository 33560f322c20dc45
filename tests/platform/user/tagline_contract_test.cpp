// What the tagline window relies on, run as its entry function runs it: a
// popup window placed top-most, a message loop, a timer started at the
// first paint, and dismissal by the timer, a typed character or a left
// click, each of which posts WM_DESTROY, whose handling quits the loop.
#include <gtest/gtest.h>

#include "tests/platform/user/headless_desktop.h"

namespace {

class TaglineContract : public HeadlessDesktop {
protected:
    // Runs the loop of the entry function; returns the quit code.
    WPARAM RunLoop()
    {
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        return message.wParam;
    }

    HWND CreateTaglineWindow()
    {
        handler = [this](HWND window, UINT message, WPARAM, LPARAM) -> LRESULT {
            switch (message) {
            case WM_PAINT: {
                PAINTSTRUCT paint;
                BeginPaint(window, &paint);
                EndPaint(window, &paint);
                if (!timerStarted) {
                    SetTimer(window, 1, 5000, nullptr);
                    timerStarted = true;
                    firstPaintAt = screen.NowMs();
                }
                return 0;
            }
            case WM_TIMER:
                KillTimer(window, 1);
                PostMessageA(window, WM_DESTROY, 0, 0);
                return 0;
            case WM_CHAR:
            case WM_LBUTTONUP:
                PostMessageA(window, WM_DESTROY, 0, 0);
                return 0;
            case WM_DESTROY:
                if (!tornDown) PostQuitMessage(0);
                tornDown = true;
                return 0;
            default:
                return -2;
            }
        };
        HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 0, 0);
        RECT desktop;
        GetWindowRect(GetDesktopWindow(), &desktop);
        SetWindowPos(window, HWND_TOPMOST, (desktop.right - 600) / 2, 20, 600, 50, SWP_SHOWWINDOW);
        return window;
    }

    bool timerStarted = false;
    bool tornDown = false;
    uint64_t firstPaintAt = 0;
};

TEST_F(TaglineContract, LeftAloneItClosesFiveSecondsAfterItsFirstPaint)
{
    HWND window = CreateTaglineWindow();
    EXPECT_EQ(RunLoop(), 0u);
    EXPECT_EQ(screen.NowMs() - firstPaintAt, 5000u);
    EXPECT_TRUE(IsWindow(window));  // posted WM_DESTROY tears down; the window stays
    EXPECT_EQ(Received(WM_DESTROY).size(), 1u);
}

TEST_F(TaglineContract, CharactersAndLeftClicksCloseItAtOnceOtherKeysDoNot)
{
    struct Case {
        const char *name;
        std::function<void(display::HeadlessBackend &)> act;
        uint64_t closesAfterMs;  // 5000: only the timer closed it
    };
    const Case cases[] = {
        {"letter", [](display::HeadlessBackend &screen) { screen.Key('A', "a"); }, 0},
        {"Esc", [](display::HeadlessBackend &screen) { screen.Key(VK_ESCAPE, "\x1b"); }, 0},
        {"left click", [](display::HeadlessBackend &screen) { screen.Click(512, 45); }, 0},
        {"arrow", [](display::HeadlessBackend &screen) { screen.Key(VK_LEFT); }, 5000},
        {"Shift alone", [](display::HeadlessBackend &screen) { screen.Key(VK_SHIFT); }, 5000},
        {"F1", [](display::HeadlessBackend &screen) { screen.Key(VK_F1); }, 5000},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        timerStarted = tornDown = false;
        HWND window = CreateTaglineWindow();
        uint64_t start = screen.NowMs();
        Script({[&] { item.act(screen); }});
        EXPECT_EQ(RunLoop(), 0u);
        EXPECT_EQ(screen.NowMs() - start, item.closesAfterMs);
        screen.OnIdle(nullptr);
        DestroyWindow(window);
        DrainQueue();
    }
}

}  // namespace
