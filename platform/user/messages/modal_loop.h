// The message loops of the layer's own modal states (menus, message
// boxes, drags): they serve the thread's one queue, and one that retrieves
// WM_QUIT ends and posts it again for the loop outside, as on Windows.
#pragma once

#include "platform/win32.h"

// Takes the next message; false (with WM_QUIT posted again) when the loop
// must end.
bool NextModalMessage(MSG *message);
