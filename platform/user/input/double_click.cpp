#include "platform/user/input/double_click.h"

#include <cstdlib>

#include "platform/user/windows/window.h"
#include "platform/user/windows/window_class.h"

namespace {

// The press that a next one may complete into a double click; none after a
// double click, so that a third press is a single one again.
struct Press {
    HWND window = nullptr;
    UINT down = 0;
    POINT screen{0, 0};
    DWORD timeMs = 0;
};
Press first;

bool WantsDoubleClicks(HWND handle)
{
    const WindowObject *window = LookUpWindow(handle);
    return window != nullptr && window->windowClass != nullptr &&
           (window->windowClass->style & CS_DBLCLKS) != 0;
}

bool Completes(const Press &earlier, HWND window, UINT down, POINT screen, DWORD timeMs)
{
    return earlier.window == window && earlier.down == down &&
           timeMs - earlier.timeMs <= GetDoubleClickTime() &&
           std::abs(screen.x - earlier.screen.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(screen.y - earlier.screen.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

}  // namespace

UINT ClassifyButtonDown(HWND window, UINT down, POINT screen, DWORD timeMs)
{
    if (WantsDoubleClicks(window) && Completes(first, window, down, screen, timeMs)) {
        first = Press{};
        // Each button's double-click message follows its up message.
        return down + 2;
    }
    first = Press{window, down, screen, timeMs};
    return down;
}

UINT WINAPI GetDoubleClickTime(void) { return 500; }

UINT WINAPI GetCaretBlinkTime(void) { return 530; }
