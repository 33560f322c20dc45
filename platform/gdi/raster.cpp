#include "platform/gdi/raster.h"

namespace {

// The logical rectangle in surface coordinates, cut to the drawable area.
RECT SurfaceArea(const DeviceContext &dc, RECT rect)
{
    const RECT drawable = DrawableArea(dc);
    RECT area = {rect.left + dc.origin.x, rect.top + dc.origin.y, rect.right + dc.origin.x,
                 rect.bottom + dc.origin.y};
    if (area.left < drawable.left) area.left = drawable.left;
    if (area.top < drawable.top) area.top = drawable.top;
    if (area.right > drawable.right) area.right = drawable.right;
    if (area.bottom > drawable.bottom) area.bottom = drawable.bottom;
    return area;
}

int Wrapped(int value, int size)
{
    const int rest = value % size;
    return rest < 0 ? rest + size : rest;
}

}  // namespace

void FillWithPixel(DeviceContext &dc, RECT rect, uint32_t pixel)
{
    const RECT area = SurfaceArea(dc, rect);
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t *row = dc.surface->Row(y);
        for (int x = area.left; x < area.right; ++x) row[x] = pixel;
    }
}

void FillWithBrush(DeviceContext &dc, RECT rect, const BrushObject &brush)
{
    switch (brush.style) {
    case BrushObject::Style::Null:
        return;
    case BrushObject::Style::Solid:
        FillWithPixel(dc, rect, PixelOf(brush.color));
        return;
    case BrushObject::Style::Pattern:
        break;
    }
    const Surface &pattern = brush.pattern;
    const RECT area = SurfaceArea(dc, rect);
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t *row = dc.surface->Row(y);
        const uint32_t *patternRow =
            pattern.pixels.data() + static_cast<size_t>(Wrapped(y - dc.origin.y, pattern.height)) * pattern.width;
        for (int x = area.left; x < area.right; ++x) row[x] = patternRow[Wrapped(x - dc.origin.x, pattern.width)];
    }
}

void BlendPixel(DeviceContext &dc, int x, int y, uint32_t pixel, unsigned coverage)
{
    const RECT area = SurfaceArea(dc, {x, y, x + 1, y + 1});
    if (area.left >= area.right || area.top >= area.bottom || coverage == 0) return;
    uint32_t &target = dc.surface->Row(area.top)[area.left];
    if (coverage >= 255) {
        target = pixel;
        return;
    }
    uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned from = target >> shift & 0xFF;
        const unsigned to = pixel >> shift & 0xFF;
        mixed |= ((from * (255 - coverage) + to * coverage + 127) / 255) << shift;
    }
    target = mixed;
}
