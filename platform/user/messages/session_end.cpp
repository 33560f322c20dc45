#include "platform/user/messages/session_end.h"

#include <vector>

#include "platform/user/windows/window.h"

void EndSession()
{
    // The procedures may destroy windows meanwhile: the windows are named by
    // handle, and a handle that is gone is skipped.
    std::vector<HWND> topLevels;
    for (WindowObject *window : AllWindows()) {
        if (IsTopLevel(window)) topLevels.push_back(window->handle);
    }
    for (HWND window : topLevels) {
        if (IsWindow(window)) SendMessageA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    }
    for (HWND window : topLevels) {
        if (IsWindow(window)) SendMessageA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    }
    PostQuitMessage(0);
}
