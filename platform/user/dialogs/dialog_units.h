// Dialog units: a quarter of the dialog font's average character width
// across, an eighth of its cell height down.
#pragma once

#include "platform/win32.h"

struct DialogBaseUnits {
    int x = 0, y = 0;
};

// The base units of the dialog font (DEFAULT_GUI_FONT): the average width
// of "A".."Z" and "a".."z", rounded, and the font's cell height.
DialogBaseUnits DialogFontBaseUnits();

// A rectangle in dialog units to pixels.
RECT DialogUnitsToPixels(RECT units, DialogBaseUnits base);
