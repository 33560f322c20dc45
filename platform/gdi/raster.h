// Pixel writing under a device context, in logical coordinates: moved by the
// context's origin and cut to what it may draw. On a scaled surface each
// logical pixel is the square of scale × scale device pixels under it.
#pragma once

#include <cstdint>

#include "platform/gdi/device_context.h"

// Fills the logical rectangle (right and bottom excluded) with a brush. A
// pattern brush tiles from the context's logical origin.
void FillWithBrush(DeviceContext &dc, RECT rect, const BrushObject &brush);

// Fills the logical rectangle with one 0x00RRGGBB pixel value.
void FillWithPixel(DeviceContext &dc, RECT rect, uint32_t pixel);

// `over` mixed into `under` by `coverage` (0 leaves it, 255 replaces it).
uint32_t Blended(uint32_t under, uint32_t over, unsigned coverage);

// Mixes `pixel` into the logical point by `coverage`.
void BlendPixel(DeviceContext &dc, int x, int y, uint32_t pixel, unsigned coverage);
