// Icons: a colour image with a transparency mask, drawn over what is there.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/kernel/handle_table.h"
#include "platform/types.h"

struct IconObject {
    static constexpr HandleKind kHandleKind = HandleKind::Icon;
    Surface colors;
    std::vector<uint8_t> transparent;  // one per pixel, 1 where the icon shows what is under it
};

// A new icon over the image and its mask (one entry per pixel); null when
// they do not match or no handle is left.
HICON CreateIconFromImage(Surface colors, std::vector<uint8_t> transparent);

// The live icon behind a handle, or null.
IconObject *LookUpIcon(HICON icon);
