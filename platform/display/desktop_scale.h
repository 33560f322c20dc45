// The desktop's scale, as the user set it for X11 programs: the Xft.dpi
// resource, 96 dots an inch being 100 %.
#pragma once

namespace display {

// The most a desktop is scaled; a larger resource is taken for this.
constexpr int kLargestScale = 8;

// The whole-number scale for the resources of the display (the
// RESOURCE_MANAGER text, lines of "name: value"; null when there are none):
// Xft.dpi / 96 to the nearest whole number, a half rounded down, so that
// 120 and 144 DPI (125 % and 150 %) give 1, 145 to 240 DPI give 2. No
// resource, or one that is no positive number, gives 1.
int ScaleOfResources(const char *resources);

}  // namespace display
