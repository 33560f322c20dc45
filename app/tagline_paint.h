// The content of the tagline window's client area.
#pragma once

#include "platform/win32.h"

// Draws the title picture and, under it, the tagline in its framed,
// chequered box, into the painting context `dc` of the client area. The
// background is the platform's. May shorten DisplayText to fit the box.
void PaintTaglineWindow(HDC dc);
