// The tagline's text in a painting context: measured and cut to the box in
// the font selected into the context, and drawn.
#pragma once

#include "platform/win32.h"

// Shortens `text` in place until it fits the box (FitDisplayText) and
// returns the height of its first measurement.
int FitTaglineText(HDC dc, char *text);

// Draws `text` at (x, y) in the context's alignment and background mode.
void DrawTaglineText(HDC dc, int x, int y, const char *text);
