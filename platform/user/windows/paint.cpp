// InvalidateRect, ValidateRect, UpdateWindow, BeginPaint, EndPaint and the
// device contexts of windows.
#include "platform/user/windows/paint.h"

#include "platform/gdi/api.h"
#include "platform/gdi/surface_dc.h"
#include "platform/user/windows/window.h"

namespace {

// Where a window's client origin lies on its top-level surface.
POINT ClientOriginOnSurface(const WindowObject *window)
{
    // Both rectangles are in screen coordinates, and the surface begins at the top-level window's
    // outer corner, so their difference is the place on the surface.
    RECT client = ClientScreenRectOf(window);
    RECT top = ScreenRectOf(TopLevelOf(const_cast<WindowObject *>(window)));
    return POINT{client.left - top.left, client.top - top.top};
}

// A rectangle of the client area (client coordinates) on the surface,
// clipped to what of the client area can show.
RECT ClientPartOnSurface(const WindowObject *window, RECT rect)
{
    POINT origin = ClientOriginOnSurface(window);
    OffsetRect(&rect, origin.x, origin.y);
    RECT visible = VisibleClientOnSurface(window);
    IntersectRect(&rect, &rect, &visible);
    return rect;
}

// Paints the window and then its children, each if it needs it.
bool PaintWithChildren(HWND handle)
{
    // Works with handles because each WM_PAINT runs a window procedure, which may destroy this
    // window or others. The result tells whether the window existed at the start, not whether
    // anything was painted.
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) return false;
    if (IsShown(window) && (!IsRectEmpty(&window->update) || window->framePending))
        CallProcedure(window, WM_PAINT, 0, 0);
    window = LookUpWindow(handle);
    if (window == nullptr) return true;
    std::vector<HWND> children;
    // The handles are copied first, since painting one child may change the list of children; a
    // handle that has died meanwhile is skipped by its own lookup.
    for (WindowObject *child : window->children) children.push_back(child->handle);
    for (HWND child : children) PaintWithChildren(child);
    return true;
}

}  // namespace

void InvalidateClient(WindowObject *window, const RECT *rect, bool erase)
{
    RECT client = ClientRectOf(window);
    RECT part = client;
    // A null rectangle leaves `part` as the whole client area; a given one is clipped to it, and
    // one wholly outside changes nothing.
    if (rect != nullptr && !IntersectRect(&part, rect, &client)) return;
    if (IsRectEmpty(&part)) return;
    UnionRect(&window->update, &window->update, &part);
    // Once asked for, erasing stays pending until BeginPaint or ValidateRect clears it, even if
    // later calls pass false.
    window->erasePending = window->erasePending || erase;
    for (WindowObject *child : window->children) {
        RECT under;
        if (!IntersectRect(&under, &part, &child->rect)) continue;
        // The child's rectangle includes its frame, so the frame is marked even when the part then
        // misses the child's client area.
        child->framePending = true;
        RECT childClient = ClientScreenRectOf(child);
        RECT parentClient = ClientScreenRectOf(window);
        // Moves the part from the parent's client coordinates to the child's. With the client
        // areas at (100, 100) and (120, 130) on the screen, the offset is (-20, -30), and the
        // point (50, 50) becomes (30, 20).
        OffsetRect(&under, parentClient.left - childClient.left,
                   parentClient.top - childClient.top);
        InvalidateClient(child, &under, erase);
    }
}

void InvalidateWindowTree(WindowObject *window)
{
    // InvalidateClient marks the frames of children only, so the window's own frame is marked
    // here.
    window->framePending = true;
    InvalidateClient(window, nullptr, true);
}

void PaintFrameIfPending(WindowObject *window)
{
    if (!window->framePending) return;
    // Cleared before the call, so that a frame invalidated again while the procedure runs stays
    // pending, and a nested call does not send the message twice. The 1 in wParam stands for the
    // whole frame.
    window->framePending = false;
    CallProcedure(window, WM_NCPAINT, 1, 0);
}

bool FetchPaintMessage(MSG *message, HWND filter)
{
    // Only reads the state, so the same window is found again until its update rectangle is empty
    // and its frame is drawn; BeginPaint takes care of both.
    for (WindowObject *window : AllWindows()) {
        if (filter != nullptr && window->handle != filter) continue;
        if (!IsShown(window) || (IsRectEmpty(&window->update) && !window->framePending)) continue;
        *message = MSG{};
        message->hwnd = window->handle;
        message->message = WM_PAINT;
        return true;
    }
    return false;
}

BOOL WINAPI InvalidateRect(HWND handle, const RECT *rect, BOOL erase)
{
    // A null handle stands for every top-level window; `rect` is then ignored and the whole client
    // areas are invalidated.
    if (handle == nullptr) {
        for (WindowObject *window : AllWindows()) {
            if (IsTopLevel(window)) InvalidateClient(window, nullptr, erase != FALSE);
        }
        return TRUE;
    }
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) return FALSE;
    InvalidateClient(window, rect, erase != FALSE);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND handle, const RECT *rect)
{
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) return FALSE;
    // The update region is kept as one rectangle: it is validated when
    // the given rectangle covers it.
    RECT covered;
    // The union equals the given rectangle only if that covers the update. For an update of {10,
    // 10, 50, 50}, {0, 0, 100, 100} validates it, while {0, 0, 30, 30} leaves all of it pending,
    // since the union {0, 0, 50, 50} differs.
    if (rect == nullptr ||
        (UnionRect(&covered, rect, &window->update) && EqualRect(&covered, rect))) {
        SetRectEmpty(&window->update);
        window->erasePending = false;
    }
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND handle, LPRECT rect, BOOL)
{
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) return FALSE;
    if (rect != nullptr) *rect = window->update;
    return !IsRectEmpty(&window->update);
}

// What the program asks to be painted now is also shown now.
BOOL WINAPI UpdateWindow(HWND handle)
{
    const bool painted = PaintWithChildren(handle);
    PresentSurfaces();
    return painted ? TRUE : FALSE;
}

HDC WINAPI BeginPaint(HWND handle, LPPAINTSTRUCT paint)
{
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr || paint == nullptr) return nullptr;
    PaintFrameIfPending(window);
    // WM_NCPAINT ran the procedure, which may have destroyed the window.
    if ((window = LookUpWindow(handle)) == nullptr) return nullptr;
    RECT update = window->update;
    bool erase = window->erasePending;
    // The update is copied and cleared before WM_ERASEBKGND is sent, so whatever is invalidated
    // from then on starts a new update instead of being lost. The context below is clipped to the
    // copy.
    SetRectEmpty(&window->update);
    window->erasePending = false;

    HDC dc = CreateSurfaceDC(&TopLevelOf(window)->surface, ClientOriginOnSurface(window),
                             ClientPartOnSurface(window, update));
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = update;
    if (erase)
        paint->fErase = CallProcedure(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    return dc;
}

BOOL WINAPI EndPaint(HWND handle, const PAINTSTRUCT *paint)
{
    if (paint == nullptr) return FALSE;
    DeleteDC(paint->hdc);
    // The window may have been destroyed while painting; the context is released all the same, and
    // only the copy to the screen is left out.
    if (WindowObject *window = LookUpWindow(handle))
        PutSurface(TopLevelOf(window), ClientPartOnSurface(window, paint->rcPaint));
    return TRUE;
}

HDC WINAPI GetDC(HWND handle)
{
    if (handle == nullptr || handle == DesktopHandle()) {
        // The screen: a context to measure text in, that draws nowhere.
        static Surface screen;
        return CreateSurfaceDC(&screen, POINT{0, 0}, RECT{0, 0, 0, 0});
    }
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) return nullptr;
    return CreateSurfaceDC(&TopLevelOf(window)->surface, ClientOriginOnSurface(window),
                           VisibleClientOnSurface(window));
}

HDC WINAPI GetWindowDC(HWND handle)
{
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) return nullptr;
    // The origin is the window's outer corner, so the frame can be drawn too; a child is still
    // clipped to what shows of its parent's client area.
    RECT whole = SurfaceRectOf(window);
    RECT clip = whole;
    if (window->parent != nullptr) {
        RECT parentClient = VisibleClientOnSurface(window->parent);
        IntersectRect(&clip, &clip, &parentClient);
    }
    return CreateSurfaceDC(&TopLevelOf(window)->surface, POINT{whole.left, whole.top}, clip);
}

int WINAPI ReleaseDC(HWND handle, HDC dc)
{
    if (!DeleteDC(dc)) return 0;
    // What was drawn through the context is not recorded, so the window's whole rectangle is put
    // on the screen.
    if (WindowObject *window = LookUpWindow(handle))
        PutSurface(TopLevelOf(window), SurfaceRectOf(window));
    return 1;
}
