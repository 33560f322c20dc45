// The monitors of an X screen, as RandR or Xinerama describe them.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "platform/display/display.h"

namespace display {

// The primary monitor first: RandR 1.5's monitors, the one marked primary
// (else the first) leading; without them Xinerama's screens; without those
// the whole screen.
std::vector<ScreenArea> X11Monitors(Display *display, int screen);

}  // namespace display
