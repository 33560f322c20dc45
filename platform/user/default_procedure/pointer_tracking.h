// Following the mouse while its left button is held down on a window's
// frame (caption drags, the close button).
#pragma once

#include <functional>

#include "platform/win32.h"

// Serves the queue until the left button goes up, with the pointer
// captured for the window; calls `moved` with each new screen position.
// Returns false when the tracking was cancelled (Esc, the window went, or
// WM_QUIT arrived, which it posts again); *released is the screen point of
// the release.
bool TrackLeftButton(HWND window, const std::function<void(POINT)> &moved, POINT *released);
