// The live set of windows, their geometry and the path from their
// surfaces to the screen.
#include "platform/user/windows/window.h"

#include <algorithm>

#include "platform/gdi/surface_dc.h"
#include "platform/geometry.h"
#include "platform/user/windows/frame.h"

namespace {

// The desktop is no window object: its handle is a fixed value below those
// of the handle table.
constexpr uintptr_t kDesktopHandle = 0x10000;

// The live windows in creation order, for the walks over all of them.
std::vector<WindowObject *> &Live()
{
    // Never destroyed: objects still live at exit stay reachable, and exit
    // processing after main may still use the table.
    static auto &live = *new std::vector<WindowObject *>;
    return live;
}

}  // namespace

WindowObject *LookUpWindow(HWND window) { return FindHandle<WindowObject>(window); }

const std::vector<WindowObject *> &AllWindows() { return Live(); }

WindowObject *AdoptWindow(std::unique_ptr<WindowObject> window)
{
    window->handle = static_cast<HWND>(AddHandle(window.get()));
    if (window->handle == nullptr) return nullptr;
    Live().push_back(window.get());
    return window.release();
}

void ReleaseWindow(WindowObject *window)
{
    // A context of its surface that the program kept dies with the window.
    if (IsTopLevel(window)) DeleteSurfaceDCs(&window->surface);
    RemoveHandle<WindowObject>(window->handle);
    std::erase(Live(), window);
    delete window;
}

HWND DesktopHandle() { return reinterpret_cast<HWND>(kDesktopHandle); }

bool IsTopLevel(const WindowObject *window) { return window->parent == nullptr; }

WindowObject *TopLevelOf(WindowObject *window)
{
    while (window->parent != nullptr) window = window->parent;
    return window;
}

// Calls itself through ClientScreenRectOf up to the top-level window, since a child's rect is
// relative to its parent's client area. With a WS_CAPTION parent at (100, 100), whose client area
// starts at (103, 122), a child at (10, 10) is at (113, 132).
RECT ScreenRectOf(const WindowObject *window)
{
    RECT rect = window->rect;
    if (window->parent != nullptr) {
        RECT parentClient = ClientScreenRectOf(window->parent);
        OffsetRect(&rect, parentClient.left, parentClient.top);
    }
    return rect;
}

RECT ClientScreenRectOf(const WindowObject *window)
{
    RECT rect = ScreenRectOf(window);
    FrameInsets insets = FrameInsetsOf(window->style, window->exStyle);
    rect.left += insets.left;
    rect.top += insets.top;
    // A window smaller than its frame gets an empty client area, not a negative one: 4 wide with
    // 3-pixel sides, left is 3 and right is max(3, 1) = 3.
    rect.right = std::max(rect.left, rect.right - insets.right);
    rect.bottom = std::max(rect.top, rect.bottom - insets.bottom);
    return rect;
}

RECT ClientRectOf(const WindowObject *window)
{
    RECT screen = ClientScreenRectOf(window);
    return RECT{0, 0, screen.right - screen.left, screen.bottom - screen.top};
}

RECT SurfaceRectOf(const WindowObject *window)
{
    RECT rect = ScreenRectOf(window);
    RECT top = ScreenRectOf(TopLevelOf(const_cast<WindowObject *>(window)));
    OffsetRect(&rect, -top.left, -top.top);
    return rect;
}

// Clips to the client area of every ancestor, not just the parent, as a grandparent may cut off
// more. Siblings that overlap the window aren't taken out.
RECT VisibleClientOnSurface(const WindowObject *window)
{
    RECT top = ScreenRectOf(TopLevelOf(const_cast<WindowObject *>(window)));
    RECT visible = ClientScreenRectOf(window);
    for (const WindowObject *parent = window->parent; parent != nullptr; parent = parent->parent) {
        RECT parentClient = ClientScreenRectOf(parent);
        IntersectRect(&visible, &visible, &parentClient);
    }
    OffsetRect(&visible, -top.left, -top.top);
    return visible;
}

bool IsShown(const WindowObject *window)
{
    for (; window != nullptr; window = window->parent) {
        if (!(window->style & WS_VISIBLE)) return false;
    }
    return true;
}

// The procedure may destroy the window, so callers must look the handle up again before using the
// pointer afterwards.
LRESULT CallProcedure(WindowObject *window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC procedure = window->procedure;
    if (procedure == nullptr) return DefWindowProcA(window->handle, message, wParam, lParam);
    return procedure(window->handle, message, wParam, lParam);
}

void PutSurface(WindowObject *topLevel, RECT rect)
{
    if (topLevel->native == 0) return;
    const RECT whole{0, 0, topLevel->surface.width, topLevel->surface.height};
    // Marks add up to one bounding rectangle, clipped to the surface, until PresentSurfaces sends
    // it.
    topLevel->unpresented = United(topLevel->unpresented, Intersected(rect, whole));
}

void PresentSurfaces()
{
    display::Backend *backend = display::Current();
    for (WindowObject *window : AllWindows()) {
        if (IsEmpty(window->unpresented)) continue;
        // The surface may have shrunk since the rectangle was marked.
        const RECT rect = Intersected(window->unpresented,
                                      RECT{0, 0, window->surface.width, window->surface.height});
        window->unpresented = RECT{0, 0, 0, 0};
        if (backend == nullptr || window->native == 0 || IsEmpty(rect)) continue;
        const RECT device = Scaled(rect, window->surface.scale);
        backend->PutPixels(window->native, window->surface.pixels.data(),
                           window->surface.DeviceWidth(), device.left, device.top, Width(device),
                           Height(device));
    }
}
