// The non-client area of the classic look: borders, dialog frames, client
// edges, the caption bar and its close button. The layer draws all of it
// itself, so a window's rectangles are the same with and without a window
// manager.
#pragma once

#include "platform/win32.h"

struct WindowObject;

// Widths of the non-client area on each side of the client area.
struct FrameInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

FrameInsets FrameInsetsOf(DWORD style, DWORD exStyle);
bool HasCaption(DWORD style);

// In window coordinates (0, 0 at the window's top-left corner), for a
// window of that style and width. Empty when the window has none.
RECT CaptionRectOf(DWORD style, DWORD exStyle, int windowWidth);
RECT CloseButtonRectOf(DWORD style, DWORD exStyle, int windowWidth);

// WM_NCHITTEST: what part of the window lies at the screen point.
LRESULT FrameHitTest(const WindowObject *window, POINT screenPoint);

// WM_NCPAINT: draws the window's frame onto its surface and puts it on
// the screen.
void PaintFrame(WindowObject *window);
