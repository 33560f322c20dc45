// Icon groups: the directory resource that lists an icon's images (each an
// icon resource of its own, by ordinal) with their sizes and depths.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/res/resource_file.h"
#include "platform/types.h"

struct IconGroupEntry {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    uint16_t imageId = 0;
};

// The entries of an icon group's data; false when it is damaged.
bool ParseIconGroup(ByteSpan data, std::vector<IconGroupEntry> *entries);

// The image of the program's icon group `name` closest to `size` pixels
// square, deepest colours first among equals; none when it cannot be found
// or decoded.
HICON LoadIconOfSize(LPCSTR name, int size);
