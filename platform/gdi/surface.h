// A 32-bit pixel surface, the memory behind every window and bitmap of the
// layer: one 0x00RRGGBB value per pixel, rows from top to bottom. A window's
// surface on a scaled desktop holds `scale` × `scale` device pixels for each
// of the program's pixels; its width and height are the program's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/pixel_buffer.h"

struct Surface {
    int width = 0;
    int height = 0;
    int scale = 1;  // device pixels a pixel, each way
    PixelBuffer pixels;

    // Keeps the scale.
    void Resize(int newWidth, int newHeight)
    {
        width = newWidth < 0 ? 0 : newWidth;
        height = newHeight < 0 ? 0 : newHeight;
        pixels =
            PixelBuffer(static_cast<size_t>(DeviceWidth()) * static_cast<size_t>(DeviceHeight()));
    }
    int DeviceWidth() const { return width * scale; }
    int DeviceHeight() const { return height * scale; }
    // The row of device pixels `deviceY`.
    uint32_t *Row(int deviceY)
    {
        return pixels.data() + static_cast<size_t>(deviceY) * static_cast<size_t>(DeviceWidth());
    }
};
