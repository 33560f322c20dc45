// Registered window classes.
#pragma once

#include <string>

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
    // The layer's own popup menus: native popups that a window manager
    // never sees.
    bool nativePopup = false;
};

// The class of that name (case-insensitive), or null.
const WindowClass *FindWindowClass(LPCSTR name);

// Registers a class of the layer itself (menus, message boxes), once.
const WindowClass *RegisterLayerClass(const WindowClass &windowClass);
