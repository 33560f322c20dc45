// DrawEdge: the raised and sunken borders of the classic look.
#include "platform/gdi/api.h"
#include "platform/gdi/classic_colors.h"
#include "platform/gdi/raster.h"

namespace {

// System colour indices of the border colours.
constexpr int kButtonFace = 15, kShadow = 16, kHighlight = 20, kDarkShadow = 21, kLight = 22;

// One ring of an edge: `lit` along the top and left, `shaded` along the
// bottom and right, which also take the top-right and bottom-left corners.
void Ring(DeviceContext &dc, const RECT &r, UINT sides, int lit, int shaded)
{
    const uint32_t light = PixelOf(ClassicColor(lit)), dark = PixelOf(ClassicColor(shaded));
    if (sides & BF_TOP) FillWithPixel(dc, {r.left, r.top, r.right - 1, r.top + 1}, light);
    if (sides & BF_LEFT) FillWithPixel(dc, {r.left, r.top, r.left + 1, r.bottom - 1}, light);
    if (sides & BF_BOTTOM) FillWithPixel(dc, {r.left, r.bottom - 1, r.right, r.bottom}, dark);
    if (sides & BF_RIGHT) FillWithPixel(dc, {r.right - 1, r.top, r.right, r.bottom}, dark);
}

void Shrink(RECT *r, UINT sides)
{
    if (sides & BF_LEFT) ++r->left;
    if (sides & BF_TOP) ++r->top;
    if (sides & BF_RIGHT) --r->right;
    if (sides & BF_BOTTOM) --r->bottom;
}

}  // namespace

BOOL WINAPI DrawEdge(HDC handle, LPRECT rect, UINT edge, UINT flags)
{
    DeviceContext *dc = LookUpDC(handle);
    if (dc == nullptr || rect == nullptr) return FALSE;
    RECT r = *rect;
    const UINT sides = flags & BF_RECT;
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        if (edge & BDR_RAISEDOUTER)
            Ring(*dc, r, sides, kLight, kDarkShadow);
        else
            Ring(*dc, r, sides, kShadow, kHighlight);
        Shrink(&r, sides);
    }
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
        if (edge & BDR_RAISEDINNER)
            Ring(*dc, r, sides, kHighlight, kShadow);
        else
            Ring(*dc, r, sides, kDarkShadow, kLight);
        Shrink(&r, sides);
    }
    if (flags & BF_MIDDLE) FillWithPixel(*dc, r, PixelOf(ClassicColor(kButtonFace)));
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
}
