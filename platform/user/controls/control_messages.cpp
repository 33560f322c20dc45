/*
 * Handles the messages that controls answer alike, keeping the font in the caller's state and
 * asking for a repaint where the look changes.
 */
#include "platform/user/controls/control_messages.h"

LRESULT DefControlProcedure(HWND control, ControlState *state, UINT message, WPARAM wParam,
                            LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFONT:
        // Only the handle is kept, so the font must stay alive while the control uses it.
        state->font = reinterpret_cast<HFONT>(wParam);
        if (lParam != 0) InvalidateRect(control, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_SETTEXT: {
        LRESULT result = DefWindowProcA(control, message, wParam, lParam);
        InvalidateRect(control, nullptr, TRUE);
        return result;
    }
    case WM_ENABLE:
        InvalidateRect(control, nullptr, TRUE);
        return 0;
    default:
        return DefWindowProcA(control, message, wParam, lParam);
    }
}
