// DefWindowProcA: what a window does with a message its procedure leaves.
#include <algorithm>
#include <cstring>

#include "platform/geometry.h"
#include "platform/gdi/api.h"
#include "platform/user/text/ansi_text.h"
#include "platform/user/windows/frame.h"
#include "platform/user/default_procedure/pointer_tracking.h"
#include "platform/user/windows/window.h"

namespace {

POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

LRESULT EraseBackground(WindowObject *window, HDC dc)
{
    HBRUSH brush = window->windowClass != nullptr ? window->windowClass->background : nullptr;
    if (brush == nullptr) return 0;
    RECT client = ClientRectOf(window);
    // FillRect takes a system colour index plus one as well as a brush.
    FillRect(dc, &client, brush);
    return 1;
}

LRESULT SetText(WindowObject *window, LPCSTR text)
{
    window->text = text != nullptr ? text : "";
    if (IsTopLevel(window)) {
        if (display::Backend *backend = display::Current())
            backend->SetTitle(window->native, Utf8FromAnsi(window->text).c_str());
    }
    if (HasCaption(window->style) && IsShown(window)) PaintFrame(window);
    return TRUE;
}

LRESULT GetText(WindowObject *window, WPARAM size, LPSTR buffer)
{
    if (buffer == nullptr || size == 0) return 0;
    size_t length = std::min(window->text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, window->text.data(), length);
    buffer[length] = '\0';
    return static_cast<LRESULT>(length);
}

// A caption drag: the window follows the pointer until the button is
// released; Esc puts it back.
void MoveByCaption(HWND handle, POINT start)
{
    RECT before;
    GetWindowRect(handle, &before);
    auto follow = [&](POINT at) {
        SetWindowPos(handle, nullptr, before.left + at.x - start.x, before.top + at.y - start.y, 0,
                     0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    POINT released;
    if (!TrackLeftButton(handle, follow, &released) && IsWindow(handle))
        SetWindowPos(handle, nullptr, before.left, before.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The close button acts when the button is released over it.
void PressCloseButton(HWND handle)
{
    POINT released;
    if (!TrackLeftButton(
            handle, [](POINT) {}, &released))
        return;
    WindowObject *window = LookUpWindow(handle);
    if (window != nullptr && FrameHitTest(window, released) == HTCLOSE)
        SendMessageA(handle, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(released.x, released.y));
}

// WM_WINDOWPOSCHANGED: WM_MOVE with the client area's new corner (in the
// parent's client coordinates for a child), WM_SIZE with its new size.
void PositionChanged(HWND handle, const WINDOWPOS *position)
{
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr || position == nullptr) return;
    RECT client = ClientScreenRectOf(window);
    if (window->parent != nullptr) {
        RECT parentClient = ClientScreenRectOf(window->parent);
        OffsetRect(&client, -parentClient.left, -parentClient.top);
    }
    if (!(position->flags & SWP_NOMOVE))
        SendMessageA(handle, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
    if (!(position->flags & SWP_NOSIZE) && LookUpWindow(handle) != nullptr)
        SendMessageA(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(client), Height(client)));
}

// WM_SETCURSOR: the parent may choose for its child; then the window under
// the pointer shows its class's cursor over its client area and the arrow
// elsewhere. A press on a disabled window (HTERROR) beeps.
LRESULT ShowCursorOfPart(WindowObject *window, WPARAM under, LPARAM lParam)
{
    if ((window->style & WS_CHILD) && window->parent != nullptr &&
        SendMessageA(window->parent->handle, WM_SETCURSOR, under, lParam))
        return TRUE;
    if (reinterpret_cast<HWND>(under) != window->handle) return FALSE;
    const SHORT hit = static_cast<SHORT>(LOWORD(lParam));
    const UINT mouseMessage = HIWORD(lParam);
    const bool pressed = mouseMessage == WM_LBUTTONDOWN || mouseMessage == WM_RBUTTONDOWN ||
                         mouseMessage == WM_MBUTTONDOWN || mouseMessage == WM_NCLBUTTONDOWN ||
                         mouseMessage == WM_NCRBUTTONDOWN || mouseMessage == WM_NCMBUTTONDOWN;
    if (hit == HTERROR && pressed) MessageBeep(0);
    HCURSOR classCursor = window->windowClass != nullptr ? window->windowClass->cursor : nullptr;
    SetCursor(hit == HTCLIENT && classCursor != nullptr ? classCursor
                                                        : LoadCursorA(nullptr, IDC_ARROW));
    return FALSE;
}

LRESULT ControlColor(UINT message, HDC dc)
{
    bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    int background = field ? COLOR_WINDOW : COLOR_3DFACE;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

}  // namespace

LRESULT WINAPI DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_NCHITTEST:
        return FrameHitTest(window, PointOf(lParam));
    case WM_NCPAINT:
        PaintFrame(window);
        return 0;
    case WM_NCACTIVATE:
        window->active = wParam != FALSE;
        if (HasCaption(window->style) && IsShown(window)) PaintFrame(window);
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) SetFocus(handle);
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_ACTIVATE;
    case WM_SETCURSOR:
        return ShowCursorOfPart(window, wParam, lParam);
    case WM_WINDOWPOSCHANGED:
        PositionChanged(handle, reinterpret_cast<const WINDOWPOS *>(lParam));
        return 0;
    case WM_ERASEBKGND:
        return EraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessageA(handle, WM_CLOSE, 0, 0);
        else if ((wParam & 0xFFF0) == SC_MOVE)
            MoveByCaption(handle, PointOf(lParam));
        return 0;
    case WM_NCLBUTTONDOWN:
        if (wParam == HTCAPTION)
            SendMessageA(handle, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
        else if (wParam == HTCLOSE && window->closeEnabled)
            PressCloseButton(handle);
        return 0;
    case WM_RBUTTONUP: {
        // A right click asks for the window's context menu, at the point on
        // the screen.
        POINT point = PointOf(lParam);
        ClientToScreen(handle, &point);
        SendMessageA(handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(handle),
                     MAKELPARAM(point.x, point.y));
        return 0;
    }
    case WM_CONTEXTMENU:
        // A child that shows no menu of its own leaves the question to its
        // parent.
        if ((window->style & WS_CHILD) && window->parent != nullptr)
            return SendMessageA(window->parent->handle, WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 asks the top-level window to close, also when a control of
        // it has the keyboard.
        if (wParam == VK_F4) SendMessageA(TopLevelOf(window)->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SETTEXT:
        return SetText(window, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT:
        return GetText(window, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(window->text.size());
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return ControlColor(message, reinterpret_cast<HDC>(wParam));
    default:
        return 0;
    }
}
