// A user at the X display, for tests that run the layer in this process on
// the X11 display: xdotool for the mouse and the keys, a connection of the
// user's own to watch the focus, and the program's "AddLineDialog" run while
// the user acts from a thread.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string>

#include "platform/win32.h"

void Nap(int ms = 10);
// Runs xdotool with the arguments; a failure fails the test.
void Xdotool(const std::string &arguments);
Window FocusOf(Display *display);
// Whether the X input focus reaches the window within five seconds.
bool AwaitFocus(Display *display, Window window);

// Runs "AddLineDialog" over `owner`, ending on OK and Cancel with their ids,
// while `act` runs on a thread with a connection of its own to the display,
// once the dialog's native window exists. A dialog still open five seconds
// after `act` is closed as a window manager would.
INT_PTR RunAddDialogWhile(const std::string &displayName, HWND owner,
                          const std::function<void(Display *own, Window dialog)> &act);
