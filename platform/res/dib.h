// Decoding device-independent bitmaps as resources hold them: a
// BITMAPINFOHEADER, a palette and the rows (bottom-up unless the height is
// negative), uncompressed, 1, 4, 8, 24 or 32 bits per pixel. Icon images add
// a 1-bit transparency mask after the colour rows and give twice the height.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/res/resource_file.h"

struct DibImage {
    Surface colors;
    std::vector<uint8_t> transparent;  // icons only: 1 per pixel where the mask is set
    int bitsPerPixel = 0;
    std::vector<uint32_t> palette;  // 0x00RRGGBB
};

// False, with nothing decoded, when the data is damaged, compressed or
// larger than any bitmap of the program.
bool DecodeDib(ByteSpan data, bool isIcon, DibImage *image);
