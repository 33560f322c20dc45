// Where a top-level window really is: the display reports it after the
// window manager (or the user through it) put the window somewhere else
// than the layer asked.
#pragma once

#include "platform/win32.h"

struct WindowObject;

// The window now covers `placed` (screen coordinates): its rectangle follows,
// and its procedure hears of it as of a move by the user (WM_WINDOWPOSCHANGED,
// and from DefWindowProcA WM_MOVE and WM_SIZE).
void WindowPlacedByDisplay(WindowObject *topLevel, RECT placed);
