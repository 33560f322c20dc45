// The context menu's four commands.
#pragma once

#include "platform/win32.h"

// Carries out the command whose id is the whole of `command` (a WM_COMMAND's
// wParam); any other value is ignored.
void CarryOutCommand(HWND window, WPARAM command);
