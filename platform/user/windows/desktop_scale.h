// The desktop's scale, applied as Windows applies it to a program that
// declares no DPI awareness: the program's windows, coordinates, metrics
// and input are those of 96 DPI on a screen of the display's size divided
// by the scale; the native windows and their surfaces have the display's
// own pixels, the scale times as many each way.
#pragma once

#include "platform/display/display.h"
#include "platform/types.h"

// The display's scale; 1 without a display.
int DesktopScale();

// The program's rectangle in the display's pixels.
RECT DisplayRect(const RECT &rect);
// A display position in the program's pixels (the pixel it lies in).
int ProgramCoordinate(int displayCoordinate);
// A monitor in the program's pixels.
display::ScreenArea ProgramArea(const display::ScreenArea &area);
// The event with its positions and sizes in the program's pixels.
display::Event ProgramEvent(display::Event event);
