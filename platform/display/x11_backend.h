// The display of a real X server, through Xlib.
#pragma once

#include <memory>

#include "platform/display/display.h"

namespace display {

// Connects to the display named by $DISPLAY. Without one it says so on
// standard error in one line, as X programs do, and returns null.
std::unique_ptr<Backend> OpenX11Display();

}  // namespace display
