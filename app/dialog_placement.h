// Where the dialogs go: the Add and Delay dialogs just below the tagline
// window, centred under it; the About dialog in the middle of the desktop.
#pragma once

#include "platform/win32.h"

// The top-left corner of a dialog `width` wide centred under a window with
// rectangle `owner`, 20 pixels below it. The two halves are truncated
// separately, as the dialogs have always been placed.
POINT BelowOwner(const RECT &owner, int width);

// The top-left corner of a dialog of that size centred on the desktop.
POINT AtDesktopCentre(const RECT &desktop, int width, int height);

// Moves the dialog, keeping its size, below its owner (repainting it).
void PlaceBelowOwner(HWND dialog);

// Moves the dialog, keeping its size, to the centre of the desktop.
void PlaceAtDesktopCentre(HWND dialog);
