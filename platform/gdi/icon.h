// Icons: a colour image with a transparency mask, drawn over what is there.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/types.h"

struct IconObject {
    Surface colors;
    std::vector<uint8_t> transparent;  // one per pixel, 1 where the icon shows what is under it
};

// A new icon over the image and its mask (one entry per pixel).
HICON CreateIconFromImage(Surface colors, std::vector<uint8_t> transparent);

// The live icon behind a handle, or null.
IconObject *LookUpIcon(HICON icon);
