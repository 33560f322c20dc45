// A surface with a device context over it, filled with one colour, for
// tests that draw and then look at pixels; a scaled one has `scale` × `scale`
// device pixels for each pixel drawn.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/gdi/surface_dc.h"
#include "platform/win32.h"

class Canvas {
public:
    Canvas(int width, int height, uint32_t background, POINT origin = {0, 0}, int scale = 1)
    {
        surface_.scale = scale;
        surface_.Resize(width, height);
        for (uint32_t &pixel : surface_.pixels) pixel = background;
        dc_ = CreateSurfaceDC(&surface_, origin, {0, 0, width, height});
    }
    ~Canvas() { DeleteDC(dc_); }
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    HDC Dc() const { return dc_; }
    Surface &Pixels() { return surface_; }
    // Every pixel, row after row.
    std::vector<uint32_t> Values() const
    {
        return {surface_.pixels.begin(), surface_.pixels.end()};
    }
    // The device pixel at surface position (x, y), 0x00RRGGBB.
    uint32_t At(int x, int y) { return surface_.Row(y)[x]; }
    // The rectangle of pixels that differ from `background`, right and
    // bottom excluded; empty (left past right) when nothing was drawn.
    RECT Inked(uint32_t background)
    {
        RECT box = {surface_.width, surface_.height, 0, 0};
        for (int y = 0; y < surface_.height; ++y) {
            for (int x = 0; x < surface_.width; ++x) {
                if (At(x, y) == background) continue;
                box.left = std::min<LONG>(box.left, x),
                box.right = std::max<LONG>(box.right, x + 1);
                box.top = std::min<LONG>(box.top, y),
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
        return box;
    }

private:
    Surface surface_;
    HDC dc_ = nullptr;
};
