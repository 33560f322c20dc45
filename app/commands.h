// The context menu's four commands.
#pragma once

#include "platform/win32.h"

// Carries out the command whose id is the whole of `command` (a WM_COMMAND's
// wParam); any other value is ignored.
void CarryOutCommand(HWND window, WPARAM command);

// Grays Delete tagline while the collection holds its last tagline, which
// could not be deleted for good (a collection of none is not saved), and
// enables it again once another is added, unless the tagline on display
// has already been deleted.
void UpdateDeleteItem();
