// Registered window classes.
#pragma once

#include <string>

#include "platform/display/display.h"
#include "platform/win32.h"

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    // The native window its top-level windows get: the layer's own popup
    // menus are native popups that a window manager never sees; its dialogs
    // and message boxes are native dialogs.
    display::WindowKind nativeKind = display::WindowKind::Normal;
};

// The class of that name (case-insensitive), or null.
const WindowClass *FindWindowClass(LPCSTR name);

// Registers a class of the layer itself (menus, message boxes), once.
const WindowClass *RegisterLayerClass(const WindowClass &windowClass);
