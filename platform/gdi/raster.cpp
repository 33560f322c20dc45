/*
 * Writes pixels straight into surface rows, after moving logical coordinates by the context's
 * origin and cutting them to DrawableArea. Row checks nothing, so the cut has to come before a row
 * is touched. Fills overwrite what is there, while BlendPixel mixes with it.
 */
#include "platform/gdi/raster.h"

namespace {

// The logical rectangle in surface coordinates, cut to the drawable area.
RECT SurfaceArea(const DeviceContext &dc, const RECT &rect)
{
    return Intersected(Translated(rect, dc.origin), DrawableArea(dc));
}

int Wrapped(int value, int size)
{
    // The remainder keeps the sign of value: -3 % 8 is -3, which becomes 5. size must not be 0.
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
    // The column is counted from the logical origin, not from the edge of the cut area, so that a
    // partial repaint lines up with the pattern already drawn.
    const int firstColumn = Wrapped(area.left - dc.origin.x, pattern.width);
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t *row = dc.surface->Row(y);
        const uint32_t *patternRow =
            pattern.pixels.data() + static_cast<size_t>(Wrapped(y - dc.origin.y, pattern.height)) * pattern.width;
        for (int x = area.left, column = firstColumn; x < area.right; ++x) {
            row[x] = patternRow[column];
            if (++column == pattern.width) column = 0;
        }
    }
}

uint32_t Blended(uint32_t under, uint32_t over, unsigned coverage)
{
    if (coverage == 0) return under;
    if (coverage >= 255) return over;
    uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned from = under >> shift & 0xFF;
        const unsigned to = over >> shift & 0xFF;
        // Rounded to the nearest value: from 0 to 255 at coverage 128 gives (32640 + 127) / 255 =
        // 128. The result stays within 0 to 255, so no channel spills into the next.
        mixed |= ((from * (255 - coverage) + to * coverage + 127) / 255) << shift;
    }
    return mixed;
}

void BlendPixel(DeviceContext &dc, int x, int y, uint32_t pixel, unsigned coverage)
{
    const POINT at{x + dc.origin.x, y + dc.origin.y};
    if (coverage == 0 || !Contains(DrawableArea(dc), at)) return;
    uint32_t &target = dc.surface->Row(at.y)[at.x];
    target = Blended(target, pixel, coverage);
}
