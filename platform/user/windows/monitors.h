// The display's monitors as screen rectangles.
#pragma once

#include "platform/win32.h"

// The primary monitor: the desktop window's rectangle, as on Windows. Empty
// without a display.
RECT PrimaryMonitorRect();

// The monitor that shows the point, else the one nearest to it.
RECT MonitorRectAt(POINT point);
