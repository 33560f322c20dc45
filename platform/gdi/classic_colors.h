// The colours of the classic Windows look, by system colour index
// (COLOR_BTNFACE and the others), for the layer's own frames, menus and
// controls.
#pragma once

#include "platform/types.h"

constexpr int kClassicColorCount = 25;

// The colour at a system colour index; black for an index out of range.
COLORREF ClassicColor(int index);
