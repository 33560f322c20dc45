// The pointer's shape: the window under the pointer chooses it through
// WM_SETCURSOR, and SetCursor shows it over that window.
#pragma once

#include "platform/win32.h"

struct WindowObject;

// Sends WM_SETCURSOR for the window under the pointer, with the part of it
// that is hit and the mouse message that follows.
void ChooseCursor(WindowObject *underPointer, LRESULT hit, UINT mouseMessage);
