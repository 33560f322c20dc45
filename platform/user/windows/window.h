// The window objects behind HWNDs and the process-wide window tree.
// Top-level windows each have one native window of the display and one
// pixel surface of their whole size; child windows draw into the surface of
// their top-level window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/handle_table.h"
#include "platform/user/windows/window_class.h"
#include "platform/win32.h"

struct WindowObject {
    static constexpr HandleKind kHandleKind = HandleKind::Window;
    HWND handle = nullptr;
    const WindowClass *windowClass = nullptr;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR id = 0;  // a child's control id (the hMenu argument)
    LONG_PTR userData = 0;
    std::vector<unsigned char> extraBytes;  // cbWndExtra of the class
    std::string text;
    WindowObject *parent = nullptr;  // child windows only
    WindowObject *owner = nullptr;   // top-level windows created with a parent
    // Top of the z-order first. New children go to the bottom, so that the
    // order of creation is the order of a dialog's controls.
    std::vector<WindowObject *> children;
    // The window rectangle: in screen coordinates for top-level windows, in
    // the parent's client coordinates for child windows.
    RECT rect = {0, 0, 0, 0};
    bool topmost = false;
    bool active = false;       // a top-level window's frame shows it active
    bool closeEnabled = true;  // its caption's close button works (not for CS_NOCLOSE)
    bool destroying = false;

    // Painting: the part of the client area that needs painting (client
    // coordinates), whether it is to be erased first, and whether the frame
    // must be drawn again.
    RECT update = {0, 0, 0, 0};
    bool erasePending = false;
    bool framePending = false;

    // Top-level windows only.
    display::NativeWindow native = 0;
    Surface surface;
    // The part of the surface drawn since it last went to the native window
    // (surface coordinates; empty when none).
    RECT unpresented = {0, 0, 0, 0};
};

// The live window behind a handle, or null (the desktop window included:
// it is no window object).
WindowObject *LookUpWindow(HWND window);

// Every live window, in creation order.
const std::vector<WindowObject *> &AllWindows();

// Adds a window object to the live set and gives it its handle; null, with
// the object freed, when no handle is left.
WindowObject *AdoptWindow(std::unique_ptr<WindowObject> window);
// Removes it from the live set and frees it.
void ReleaseWindow(WindowObject *window);

// The handle GetDesktopWindow returns.
HWND DesktopHandle();

WindowObject *TopLevelOf(WindowObject *window);
bool IsTopLevel(const WindowObject *window);

// Rectangles in screen coordinates.
RECT ScreenRectOf(const WindowObject *window);
RECT ClientScreenRectOf(const WindowObject *window);
// The client area in its own coordinates: (0, 0) to its width and height.
RECT ClientRectOf(const WindowObject *window);
// Where the window's own rectangle lies on its top-level window's surface.
RECT SurfaceRectOf(const WindowObject *window);
// Where its client area lies on its top-level window's surface, clipped to
// the client areas of its parents.
RECT VisibleClientOnSurface(const WindowObject *window);
bool IsShown(const WindowObject *window);  // visible, with all its parents

// Calls the window procedure (a WNDPROC or the layer's own).
LRESULT CallProcedure(WindowObject *window, UINT message, WPARAM wParam, LPARAM lParam);

// Marks a rectangle of a top-level window's surface (surface coordinates)
// for its native window. What is marked goes to the display in one piece per
// window when the program has nothing left to do (PresentSurfaces), as a
// compositor shows a frame: a window's frame, background and client area
// drawn one after another reach the screen together.
void PutSurface(WindowObject *topLevel, RECT rect);

// Sends what PutSurface marked to the native windows; the message loop calls
// it before it waits and when a peek finds nothing.
void PresentSurfaces();
