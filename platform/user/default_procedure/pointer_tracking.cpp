/*
 * Runs a nested message loop that holds the mouse capture and swallows other input, while
 * remaining messages still reach their windows.
 */
#include "platform/user/default_procedure/pointer_tracking.h"

#include "platform/user/input/input.h"
#include "platform/user/messages/modal_loop.h"
#include "platform/user/windows/window.h"

bool TrackLeftButton(HWND handle, const std::function<void(POINT)> &moved, POINT *released)
{
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) return false;
    display::Backend *backend = display::Current();
    if (backend != nullptr) backend->GrabPointer(TopLevelOf(window)->native);
    SetCapture(handle);
    bool done = false;
    MSG message;
    // Checked again each round, since `moved` or a dispatched message can take the capture away or
    // destroy the window.
    while (GetCapture() == handle && LookUpWindow(handle) != nullptr) {
        if (!NextModalMessage(&message)) break;
        if (message.message == WM_MOUSEMOVE) {
            moved(message.pt);
        } else if (message.message == WM_LBUTTONUP) {
            *released = message.pt;
            // Only this path writes *released, so it holds a point only when the result is true.
            done = true;
            break;
        } else if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            break;
        } else if (!IsInputMessage(message.message)) {
            // Everything but other input goes on as usual.
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // Capture that has passed to another window is left alone.
    if (GetCapture() == handle) ReleaseCapture();
    if (backend != nullptr) backend->UngrabPointer();
    return done;
}
