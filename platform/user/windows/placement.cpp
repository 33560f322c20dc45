// SetWindowPos, ShowWindow, MoveWindow and the rectangles of windows.
#include <algorithm>

#include "platform/geometry.h"
#include "platform/user/windows/desktop_scale.h"
#include "platform/user/windows/focus.h"
#include "platform/user/windows/monitors.h"
#include "platform/user/windows/paint.h"
#include "platform/user/windows/placement.h"
#include "platform/user/windows/window.h"

namespace {

// For a top-level window only the topmost flag and its style bit are kept here, and SetWindowPos
// hands the flag to the display. Children are really reordered in their parent's list, whose front
// is the top of the Z order.
void Restack(WindowObject *window, HWND insertAfter)
{
    if (window->parent == nullptr) {
        if (insertAfter == HWND_TOPMOST)
            window->topmost = true;
        else if (insertAfter == HWND_NOTOPMOST)
            window->topmost = false;
        // Runs for every value of `insertAfter`, so the style bit follows the flag; HWND_TOP or
        // another window's handle leaves the flag as it was.
        if (window->topmost)
            window->exStyle |= WS_EX_TOPMOST;
        else
            window->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
        return;
    }
    std::vector<WindowObject *> &siblings = window->parent->children;
    // Taken out before the search, so the window is never listed twice and cannot be found as its
    // own predecessor.
    std::erase(siblings, window);
    if (insertAfter == HWND_BOTTOM) {
        siblings.push_back(window);
    } else {
        auto after = std::find_if(siblings.begin(), siblings.end(), [&](WindowObject *sibling) {
            return sibling->handle == insertAfter;
        });
        // HWND_TOP matches no sibling, so it leads to the front, as does any handle that is not a
        // sibling's. In the list A, B, C, placing C after A gives A, C, B.
        siblings.insert(after == siblings.end() ? siblings.begin() : after + 1, window);
    }
}

// Whether SetWindowPos may put a window after `insertAfter`: one of the
// places that the special values name, or a live window.
bool IsPlaceInZOrder(HWND insertAfter)
{
    return insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM || insertAfter == HWND_TOPMOST ||
           insertAfter == HWND_NOTOPMOST || LookUpWindow(insertAfter) != nullptr;
}

// The window that SetWindowPos may place: a live one, with a place in the
// Z order that is one when it is to be restacked. Sets the error when none.
WindowObject *PlaceableWindow(HWND handle, HWND insertAfter, UINT flags)
{
    WindowObject *window = LookUpWindow(handle);
    if (window != nullptr && ((flags & SWP_NOZORDER) || IsPlaceInZOrder(insertAfter)))
        return window;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
}

// What a change of a child window shows through: its parent's area.
void InvalidateParent(WindowObject *window)
{
    if (window->parent != nullptr) InvalidateClient(window->parent, nullptr, true);
}

// A rectangle of a window. The desktop window is the primary monitor, as
// on Windows: its window rectangle is the monitor's place on the screen,
// its client area starts at the monitor's corner.
BOOL RectOf(HWND handle, LPRECT rect, RECT (*rectOfWindow)(const WindowObject *))
{
    if (rect == nullptr) return FALSE;
    if (handle == DesktopHandle()) {
        *rect = PrimaryMonitorRect();
        // The function pointer tells which rectangle was asked for. A monitor at {1920, 0, 3840,
        // 1080} is returned like that as the window rectangle, and as {0, 0, 1920, 1080} for the
        // client area.
        if (rectOfWindow == ClientRectOf) OffsetRect(rect, -rect->left, -rect->top);
        return TRUE;
    }
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = rectOfWindow(window);
    return TRUE;
}

// Shared by ClientToScreen and ScreenToClient, so that the two stay exact inverses, for the
// desktop window as well.
bool ClientOrigin(HWND handle, POINT *origin)
{
    if (handle == DesktopHandle()) {
        RECT monitor = PrimaryMonitorRect();
        *origin = POINT{monitor.left, monitor.top};
        return true;
    }
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) return false;
    RECT client = ClientScreenRectOf(window);
    *origin = POINT{client.left, client.top};
    return true;
}

// WM_WINDOWPOSCHANGED for a window that moved or changed its size; the
// procedure's DefWindowProcA sends WM_MOVE and WM_SIZE from it.
void SendPositionChanged(HWND handle, RECT rect, bool moved, bool sized, UINT flags)
{
    WINDOWPOS position{handle, nullptr, rect.left, rect.top, Width(rect), Height(rect), flags};
    // The flags report what really changed: a move to the place where the window already is
    // arrives with SWP_NOMOVE, even if the caller did not pass it.
    if (!moved) position.flags |= SWP_NOMOVE;
    if (!sized) position.flags |= SWP_NOSIZE;
    SendMessageA(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
}

}  // namespace

void WindowPlacedByDisplay(WindowObject *window, RECT placed)
{
    const RECT old = window->rect;
    const bool moved = placed.left != old.left || placed.top != old.top;
    const bool sized = Width(placed) != Width(old) || Height(placed) != Height(old);
    // SetWindowPos stores the new rectangle before it calls the display, so a report that merely
    // confirms it ends here and the procedure is not told twice.
    if (!moved && !sized) return;
    window->rect = placed;
    if (sized) {
        // The surface has to have its new size before anything is painted on it. A mere move keeps
        // the surface and its contents. The display is not called back, as it has already placed
        // the window.
        window->surface.Resize(Width(placed), Height(placed));
        InvalidateWindowTree(window);
    }
    SendPositionChanged(window->handle, placed, moved, sized, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Runs in a fixed order: ask the procedure, work out and store the rectangle, tell the display,
// show or hide, report the change, activate, draw the frame. Procedures run in between and may
// destroy the window, so it is looked up by handle again after such steps.
BOOL WINAPI SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height,
                         UINT flags)
{
    WindowObject *window = PlaceableWindow(handle, insertAfter, flags);
    if (window == nullptr) return FALSE;
    // The procedure hears of the change first and may alter any of it.
    if (!(flags & SWP_NOSENDCHANGING)) {
        WINDOWPOS asked{handle, insertAfter, x, y, width, height, flags};
        SendMessageA(handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&asked));
        insertAfter = asked.hwndInsertAfter;
        x = asked.x;
        y = asked.y;
        width = asked.cx;
        height = asked.cy;
        flags = asked.flags;
        // The procedure may have destroyed the window or put in another `hwndInsertAfter` or other
        // flags, so both checks are repeated on the altered values.
        window = PlaceableWindow(handle, insertAfter, flags);
        if (window == nullptr) return FALSE;
    }
    const bool restacked = !(flags & SWP_NOZORDER);
    display::Backend *backend = display::Current();
    RECT old = window->rect, now = old;
    // The move shifts the whole rectangle, so the old size survives SWP_NOSIZE; the new size is
    // then measured from the shifted corner. From {10, 10, 110, 60}, a call with 30, 20, 50, 40
    // goes through {30, 20, 130, 70} to {30, 20, 80, 60}. Negative sizes count as 0.
    if (!(flags & SWP_NOMOVE)) OffsetRect(&now, x - old.left, y - old.top);
    if (!(flags & SWP_NOSIZE)) {
        now.right = now.left + std::max(width, 0);
        now.bottom = now.top + std::max(height, 0);
    }
    bool moved = now.left != old.left || now.top != old.top;
    bool sized = Width(now) != Width(old) || Height(now) != Height(old);
    if (restacked) Restack(window, insertAfter);
    window->rect = now;
    bool topLevel = IsTopLevel(window);

    if (moved || sized) {
        if (topLevel && backend != nullptr) {
            // Only the display gets the rectangle converted by DisplayRect; `window->rect` and the
            // surface keep the program's measures.
            const RECT onDisplay = DisplayRect(now);
            backend->Move(window->native, onDisplay.left, onDisplay.top, Width(onDisplay),
                          Height(onDisplay));
        }
        if (topLevel && sized) window->surface.Resize(Width(now), Height(now));
        // A top-level window that only moved still has valid contents on its surface. A child is
        // drawn on its top-level window's surface, so even a move needs it painted again.
        if (sized || !topLevel) InvalidateWindowTree(window);
        // The parent has to repaint the area that the child left.
        if (!topLevel && !(flags & SWP_NOREDRAW)) InvalidateParent(window);
    }

    bool visible = (window->style & WS_VISIBLE) != 0;
    // Only a real change of visibility gets into the first two branches. A visible top-level
    // window that is restacked reaches the last one, where Show passes its topmost state to the
    // display.
    if ((flags & SWP_SHOWWINDOW) && !visible) {
        window->style |= WS_VISIBLE;
        InvalidateWindowTree(window);
        if (topLevel && backend != nullptr) backend->Show(window->native, window->topmost, false);
        if (!topLevel) InvalidateParent(window);
    } else if ((flags & SWP_HIDEWINDOW) && visible) {
        window->style &= ~static_cast<DWORD>(WS_VISIBLE);
        if (topLevel && backend != nullptr) backend->Hide(window->native);
        if (!topLevel) InvalidateParent(window);
        // Comes after the style bit is cleared, so the window already counts as hidden while
        // activation, focus and capture move on.
        WindowHidden(window);
    } else if (restacked && topLevel && visible && backend != nullptr) {
        backend->Show(window->native, window->topmost, false);
    }

    // Handing on activation may have run procedures that destroyed the window. The placement
    // itself was done, so the result is still TRUE.
    if (LookUpWindow(handle) == nullptr) return TRUE;
    if (moved || sized) SendPositionChanged(handle, now, moved, sized, flags);
    window = LookUpWindow(handle);
    if (window == nullptr) return TRUE;
    if (topLevel && IsShown(window) && !(flags & SWP_NOACTIVATE)) ActivateWindow(window);
    window = LookUpWindow(handle);
    if (window != nullptr && IsShown(window) && !(flags & SWP_NOREDRAW))
        PaintFrameIfPending(window);
    return TRUE;
}

// Returns whether the window was visible before, not whether the call succeeded. The work is done
// by SetWindowPos with position, size and Z order switched off, so only visibility and activation
// can change.
BOOL WINAPI ShowWindow(HWND handle, int command)
{
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) return FALSE;
    bool wasVisible = (window->style & WS_VISIBLE) != 0;
    bool show = command != SW_HIDE;
    // Sent only when the visibility will change; showing a visible window again skips the message
    // but can still activate it.
    if (show != wasVisible) SendMessageA(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    bool activates = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                     command != SW_SHOWMINNOACTIVE && command != SW_HIDE;
    // WM_SHOWWINDOW may have destroyed the window, hence the new lookup before IsTopLevel. Child
    // windows are never activated from here.
    if (!activates || (window = LookUpWindow(handle)) == nullptr || !IsTopLevel(window))
        flags |= SWP_NOACTIVATE;
    SetWindowPos(handle, nullptr, 0, 0, 0, 0, flags);
    return wasVisible ? TRUE : FALSE;
}

BOOL WINAPI MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint)
{
    // Z order and activation stay as they are.
    return SetWindowPos(handle, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI IsWindowVisible(HWND handle)
{
    WindowObject *window = LookUpWindow(handle);
    return window != nullptr && IsShown(window);
}

HWND WINAPI GetDesktopWindow(void) { return DesktopHandle(); }

BOOL WINAPI GetWindowRect(HWND handle, LPRECT rect) { return RectOf(handle, rect, ScreenRectOf); }

BOOL WINAPI GetClientRect(HWND handle, LPRECT rect) { return RectOf(handle, rect, ClientRectOf); }

BOOL WINAPI ClientToScreen(HWND handle, LPPOINT point)
{
    POINT origin;
    if (point == nullptr || !ClientOrigin(handle, &origin)) return FALSE;
    // Counts from the corner of the client area, not of the frame: with that corner at (105, 124)
    // on the screen, (10, 10) becomes (115, 134). ScreenToClient subtracts the same origin.
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND handle, LPPOINT point)
{
    POINT origin;
    if (point == nullptr || !ClientOrigin(handle, &origin)) return FALSE;
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}
