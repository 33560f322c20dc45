// The tagline window: the program's only window, its class, its procedure
// and its message loop. Its state is in app/program_state.h.
#pragma once

#include "platform/win32.h"

// Registers the window class; the result is not needed, since a failed
// registration makes the window's creation fail.
void RegisterTaglineWindowClass(HINSTANCE instance);

// Creates the window, places it top-most near the top of the screen, centred
// across it, and serves its messages until it has been torn down. Returns
// the exit code, 0; also 0 at once when the window could not be created.
int RunTaglineWindow();

LRESULT CALLBACK TaglineWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
