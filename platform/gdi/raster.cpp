/*
 * Fills rectangles and blends single points into the rows of a surface. A rectangle is moved by
 * the origin, cut to the drawable area and only then multiplied by the scale, so the fill loops
 * need no test per pixel. Solid brushes end in FillWithPixel, pattern brushes copy from their own
 * surface, and BlendPixel tests its one point before mixing through Blended.
 */
#include "platform/gdi/raster.h"

namespace {

// The logical rectangle in surface coordinates, cut to the drawable area.
RECT SurfaceArea(const DeviceContext &dc, const RECT &rect)
{
    return Intersected(Translated(rect, dc.origin), DrawableArea(dc));
}

// The same in device pixels of the surface.
RECT DeviceArea(const DeviceContext &dc, const RECT &rect)
{
    return Scaled(SurfaceArea(dc, rect), dc.surface->scale);
}

// The remainder in C++ takes the sign of `value`: -3 % 8 is -3, which becomes 5, so a pattern goes
// on unbroken left of and above the origin.
int Wrapped(int value, int size)
{
    const int rest = value % size;
    return rest < 0 ? rest + size : rest;
}

}  // namespace

void FillWithPixel(DeviceContext &dc, RECT rect, uint32_t pixel)
{
    const RECT area = DeviceArea(dc, rect);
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
    // Each pixel of the pattern covers scale × scale device pixels.
    const Surface &pattern = brush.pattern;
    const int scale = dc.surface->scale;
    const RECT area = SurfaceArea(dc, rect);
    const int firstColumn = Wrapped(area.left - dc.origin.x, pattern.width);
    // Division gives each run of `scale` device rows one pattern row: at scale 2, rows 6 and 7
    // both read surface row 3.
    for (int y = area.top * scale; y < area.bottom * scale; ++y) {
        uint32_t *row = dc.surface->Row(y);
        const uint32_t *patternRow =
            pattern.pixels.data() +
            static_cast<size_t>(Wrapped(y / scale - dc.origin.y, pattern.height)) * pattern.width;
        for (int x = area.left * scale, column = firstColumn, repeat = 0; x < area.right * scale;
             ++x) {
            row[x] = patternRow[column];
            if (++repeat < scale) continue;
            repeat = 0;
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
        // Adding 127 rounds to the nearest value: from 0 to 1 at coverage 128 gives 255 / 255 = 1,
        // not 0.
        mixed |= ((from * (255 - coverage) + to * coverage + 127) / 255) << shift;
    }
    return mixed;
}

void BlendPixel(DeviceContext &dc, int x, int y, uint32_t pixel, unsigned coverage)
{
    const POINT at{x + dc.origin.x, y + dc.origin.y};
    // Tested before scaling, so a point's whole square is drawn or none of it.
    if (coverage == 0 || !Contains(DrawableArea(dc), at)) return;
    const int scale = dc.surface->scale;
    for (int row = at.y * scale; row < (at.y + 1) * scale; ++row) {
        uint32_t *line = dc.surface->Row(row);
        for (int column = at.x * scale; column < (at.x + 1) * scale; ++column)
            line[column] = Blended(line[column], pixel, coverage);
    }
}
