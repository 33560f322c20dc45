// Lines, rectangles, single pixels and bit block transfers.
#include <cstring>

#include "platform/gdi/api.h"
#include "platform/gdi/classic_colors.h"
#include "platform/gdi/raster.h"

namespace {

// A pen stroke of `width` pixels centred on the point.
void PenDot(DeviceContext &dc, int x, int y, const PenObject &pen)
{
    const int before = (pen.width - 1) / 2;
    FillWithPixel(dc, {x - before, y - before, x - before + pen.width, y - before + pen.width},
                  PixelOf(pen.color));
}

// Copies `block` (logical, from the corners `to` and `from`) between surfaces
// of different scales: each device pixel of the destination takes the
// source's device pixel at the same place, so that a bitmap grows by whole
// pixels onto a scaled window.
void CopyRescaled(Surface &destination, POINT to, Surface &source, POINT from, const RECT &block)
{
    const int toScale = destination.scale, fromScale = source.scale;
    const RECT device = Scaled(Translated(block, to), toScale);
    for (int y = device.top; y < device.bottom; ++y) {
        const int sourceY =
            (y / toScale - to.y + from.y) * fromScale + y % toScale * fromScale / toScale;
        uint32_t *row = destination.Row(y);
        const uint32_t *sourceRow = source.Row(sourceY);
        for (int x = device.left; x < device.right; ++x)
            row[x] = sourceRow[(x / toScale - to.x + from.x) * fromScale +
                               x % toScale * fromScale / toScale];
    }
}

}  // namespace

BOOL WINAPI LineTo(HDC handle, int x, int y)
{
    DeviceContext *dc = LookUpDC(handle);
    if (dc == nullptr) return FALSE;
    const PenObject &pen = *dc->pen;
    // Bresenham's line from the current position, leaving out the end point.
    int cx = dc->position.x, cy = dc->position.y;
    const int dx = x > cx ? x - cx : cx - x, sx = x > cx ? 1 : -1;
    const int dy = y > cy ? cy - y : y - cy, sy = y > cy ? 1 : -1;
    int error = dx + dy;
    while (cx != x || cy != y) {
        if (pen.style != PS_NULL) PenDot(*dc, cx, cy, pen);
        const int twice = 2 * error;
        if (twice >= dy) error += dy, cx += sx;
        if (twice <= dx) error += dx, cy += sy;
    }
    dc->position = {x, y};
    return TRUE;
}

BOOL WINAPI Rectangle(HDC handle, int left, int top, int right, int bottom)
{
    DeviceContext *dc = LookUpDC(handle);
    if (dc == nullptr) return FALSE;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const PenObject &pen = *dc->pen;
    if (pen.style == PS_NULL) {
        // Without an outline the filled area is one pixel smaller each way.
        FillWithBrush(*dc, {left, top, right - 1, bottom - 1}, *dc->brush);
        return TRUE;
    }
    // The outline lies inside the rectangle: its last column is right - 1,
    // its last row bottom - 1.
    const int w = pen.width;
    FillWithBrush(*dc, {left + w, top + w, right - w, bottom - w}, *dc->brush);
    const uint32_t ink = PixelOf(pen.color);
    FillWithPixel(*dc, {left, top, right, top + w}, ink);
    FillWithPixel(*dc, {left, bottom - w, right, bottom}, ink);
    FillWithPixel(*dc, {left, top, left + w, bottom}, ink);
    FillWithPixel(*dc, {right - w, top, right, bottom}, ink);
    return TRUE;
}

int WINAPI FillRect(HDC handle, const RECT *rect, HBRUSH brushHandle)
{
    DeviceContext *dc = LookUpDC(handle);
    if (dc == nullptr || rect == nullptr) return 0;
    // As on Windows, a system colour index + 1 may stand for a brush.
    const auto value = reinterpret_cast<uintptr_t>(brushHandle);
    if (value >= 1 && value <= kClassicColorCount) {
        FillWithPixel(*dc, *rect, PixelOf(ClassicColor(static_cast<int>(value - 1))));
        return 1;
    }
    BrushObject *brush = LookUpBrush(brushHandle);
    if (brush == nullptr) return 0;
    FillWithBrush(*dc, *rect, *brush);
    return 1;
}

COLORREF WINAPI SetPixel(HDC handle, int x, int y, COLORREF color)
{
    DeviceContext *dc = LookUpDC(handle);
    if (dc == nullptr) return CLR_INVALID;
    FillWithPixel(*dc, {x, y, x + 1, y + 1}, PixelOf(color));
    return color & 0xFFFFFF;
}

COLORREF WINAPI GetPixel(HDC handle, int x, int y)
{
    DeviceContext *dc = LookUpDC(handle);
    if (dc == nullptr) return CLR_INVALID;
    const RECT area = DrawableArea(*dc);
    const int sx = x + dc->origin.x, sy = y + dc->origin.y;
    if (sx < area.left || sx >= area.right || sy < area.top || sy >= area.bottom)
        return CLR_INVALID;
    const int scale = dc->surface->scale;
    return ColorOf(dc->surface->Row(sy * scale)[sx * scale]);
}

BOOL WINAPI BitBlt(HDC destinationHandle, int x, int y, int width, int height, HDC sourceHandle,
                   int sourceX, int sourceY, DWORD rop)
{
    DeviceContext *destination = LookUpDC(destinationHandle);
    if (destination == nullptr) return FALSE;
    const RECT target = {x, y, x + width, y + height};
    switch (rop) {
    case BLACKNESS:
        FillWithPixel(*destination, target, 0x000000);
        return TRUE;
    case WHITENESS:
        FillWithPixel(*destination, target, 0xFFFFFF);
        return TRUE;
    case PATCOPY:
        FillWithBrush(*destination, target, *destination->brush);
        return TRUE;
    case SRCCOPY:
        break;
    default:
        return FALSE;
    }
    DeviceContext *source = LookUpDC(sourceHandle);
    if (source == nullptr) return FALSE;
    // The block's top-left corner on each surface; the block is cut to what
    // the destination may draw and to what the source may show, both
    // measured from that corner.
    const int toX = x + destination->origin.x, toY = y + destination->origin.y;
    const int fromX = sourceX + source->origin.x, fromY = sourceY + source->origin.y;
    const RECT block = Intersected(
        Intersected(RECT{0, 0, width, height}, Translated(DrawableArea(*destination), -toX, -toY)),
        Translated(DrawableArea(*source), -fromX, -fromY));
    if (IsEmpty(block)) return TRUE;
    if (destination->surface->scale != source->surface->scale) {
        CopyRescaled(*destination->surface, POINT{toX, toY}, *source->surface, POINT{fromX, fromY},
                     block);
        return TRUE;
    }
    // Within one surface, rows go in the order that reads each source row
    // before it is overwritten; memmove handles the overlap inside a row.
    const int scale = destination->surface->scale;
    const RECT device = Scaled(block, scale);
    const bool upward = destination->surface == source->surface && toY > fromY;
    for (int i = 0; i < Height(device); ++i) {
        const int row = upward ? device.bottom - 1 - i : device.top + i;
        std::memmove(destination->surface->Row(toY * scale + row) + toX * scale + device.left,
                     source->surface->Row(fromY * scale + row) + fromX * scale + device.left,
                     static_cast<size_t>(Width(device)) * sizeof(uint32_t));
    }
    return TRUE;
}
