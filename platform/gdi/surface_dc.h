// Device contexts over a window's surface, for the window manager: the
// painting context of the client area and the context of the whole window
// for its frame and caption.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/gdi/api.h"

// A device context that draws onto `surface` with its logical point (0, 0)
// at `origin` (surface coordinates) and every pixel it writes clipped to
// `clip` (surface coordinates). It is released with DeleteDC, or with
// DeleteSurfaceDCs before the surface goes.
HDC CreateSurfaceDC(Surface *surface, POINT origin, RECT clip);

// Releases every device context that draws onto `surface`, so that one a
// program kept (GetDC without ReleaseDC) is refused instead of drawing on
// freed memory once the surface is gone.
void DeleteSurfaceDCs(const Surface *surface);
