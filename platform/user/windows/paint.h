// Update regions and the paint cycle.
#pragma once

#include "platform/win32.h"

struct WindowObject;

// Adds a rectangle of the client area (client coordinates; null for all of
// it) to the window's update region and to those of its children under it.
void InvalidateClient(WindowObject *window, const RECT *rect, bool erase);

// The whole window and all its children need painting, frames included.
void InvalidateWindowTree(WindowObject *window);

// Sends WM_NCPAINT when the window's frame needs drawing.
void PaintFrameIfPending(WindowObject *window);

// The WM_PAINT of the first shown window that needs painting and passes
// the filter. The message stays until the window is painted or validated.
bool FetchPaintMessage(MSG *message, HWND filter);
