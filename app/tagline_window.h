// The tagline window: the program's only window, its class and its
// procedure.
#pragma once

#include "platform/win32.h"

// The window class's name, also the window's title.
inline constexpr char TaglineWindowClass[] = "Jestomat";

// Registers the window class; the result is not needed, since a failed
// registration makes the window's creation fail.
void RegisterTaglineWindowClass(HINSTANCE instance);

// Creates the window, places it top-most near the top of the screen, centred
// across it, and serves its messages until it has been torn down. Returns
// the exit code, 0; also 0 at once when the window could not be created.
int RunTaglineWindow();

LRESULT CALLBACK TaglineWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
