// A 32-bit pixel surface, the memory behind every window and bitmap of the
// layer: one 0x00RRGGBB value per pixel, rows from top to bottom.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/pixel_buffer.h"

struct Surface {
    int width = 0;
    int height = 0;
    PixelBuffer pixels;

    void Resize(int newWidth, int newHeight)
    {
        width = newWidth < 0 ? 0 : newWidth;
        height = newHeight < 0 ? 0 : newHeight;
        pixels = PixelBuffer(static_cast<size_t>(width) * static_cast<size_t>(height));
    }
    uint32_t *Row(int y) { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
};
