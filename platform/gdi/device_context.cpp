#include "platform/gdi/device_context.h"

#include <unordered_set>

#include "platform/gdi/api.h"
#include "platform/gdi/surface_dc.h"

namespace {

std::unordered_set<DeviceContext *> &LiveContexts()
{
    static std::unordered_set<DeviceContext *> live;
    return live;
}

// Puts `object` in `slot`, keeping the selection counts that stop a
// selected object from being deleted.
template <typename T>
T *Swap(T **slot, T *object)
{
    T *previous = *slot;
    if (previous != nullptr) --previous->selections;
    ++object->selections;
    *slot = object;
    return previous;
}

HDC NewContext(DeviceContext *dc)
{
    Swap(&dc->pen, LookUpPen(GetStockObject(BLACK_PEN)));
    Swap(&dc->brush, LookUpBrush(GetStockObject(WHITE_BRUSH)));
    Swap(&dc->font, LookUpFont(GetStockObject(SYSTEM_FONT)));
    LiveContexts().insert(dc);
    return reinterpret_cast<HDC>(dc);
}

void DrawOnBitmap(DeviceContext *dc, BitmapObject *bitmap)
{
    dc->surface = &bitmap->surface;
    dc->clip = {0, 0, bitmap->surface.width, bitmap->surface.height};
}

}  // namespace

DeviceContext *LookUpDC(HDC handle)
{
    auto *dc = reinterpret_cast<DeviceContext *>(handle);
    return LiveContexts().count(dc) != 0 ? dc : nullptr;
}

RECT DrawableArea(const DeviceContext &dc)
{
    RECT area = dc.clip;
    if (area.left < 0) area.left = 0;
    if (area.top < 0) area.top = 0;
    if (area.right > dc.surface->width) area.right = dc.surface->width;
    if (area.bottom > dc.surface->height) area.bottom = dc.surface->height;
    if (area.right < area.left) area.right = area.left;
    if (area.bottom < area.top) area.bottom = area.top;
    return area;
}

HDC CreateSurfaceDC(Surface *surface, POINT origin, RECT clip)
{
    if (surface == nullptr) return nullptr;
    auto *dc = new DeviceContext;
    dc->surface = surface;
    dc->origin = origin;
    dc->clip = clip;
    return NewContext(dc);
}

HDC WINAPI CreateCompatibleDC(HDC)
{
    auto *dc = new DeviceContext;
    dc->memory = true;
    BitmapObject *bitmap = StockMemoryBitmap();
    Swap(&dc->bitmap, bitmap);
    DrawOnBitmap(dc, bitmap);
    return NewContext(dc);
}

BOOL WINAPI DeleteDC(HDC handle)
{
    DeviceContext *dc = LookUpDC(handle);
    if (dc == nullptr) return FALSE;
    --dc->pen->selections;
    --dc->brush->selections;
    --dc->font->selections;
    if (dc->bitmap != nullptr) --dc->bitmap->selections;
    LiveContexts().erase(dc);
    delete dc;
    return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC handle, HGDIOBJ object)
{
    DeviceContext *dc = LookUpDC(handle);
    GdiObject *selected = LookUpGdiObject(object);
    if (dc == nullptr || selected == nullptr) return nullptr;
    switch (selected->kind) {
    case GdiKind::Pen:
        return Swap(&dc->pen, static_cast<PenObject *>(selected));
    case GdiKind::Brush:
        return Swap(&dc->brush, static_cast<BrushObject *>(selected));
    case GdiKind::Font:
        return Swap(&dc->font, static_cast<FontObject *>(selected));
    case GdiKind::Bitmap: {
        auto *bitmap = static_cast<BitmapObject *>(selected);
        // A bitmap goes into one memory context at a time.
        if (!dc->memory || (bitmap->selections > 0 && bitmap != dc->bitmap && !bitmap->stock))
            return nullptr;
        BitmapObject *previous = Swap(&dc->bitmap, bitmap);
        DrawOnBitmap(dc, bitmap);
        return previous;
    }
    }
    return nullptr;
}

int WINAPI SetBkMode(HDC handle, int mode)
{
    DeviceContext *dc = LookUpDC(handle);
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = dc->backgroundMode;
    dc->backgroundMode = mode;
    return previous;
}

COLORREF WINAPI SetBkColor(HDC handle, COLORREF color)
{
    DeviceContext *dc = LookUpDC(handle);
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF previous = dc->backgroundColor;
    dc->backgroundColor = color & 0xFFFFFF;
    return previous;
}

COLORREF WINAPI SetTextColor(HDC handle, COLORREF color)
{
    DeviceContext *dc = LookUpDC(handle);
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF previous = dc->textColor;
    dc->textColor = color & 0xFFFFFF;
    return previous;
}

UINT WINAPI SetTextAlign(HDC handle, UINT align)
{
    DeviceContext *dc = LookUpDC(handle);
    if (dc == nullptr) return GDI_ERROR;
    const UINT previous = dc->textAlign;
    dc->textAlign = align;
    return previous;
}

BOOL WINAPI MoveToEx(HDC handle, int x, int y, LPPOINT previous)
{
    DeviceContext *dc = LookUpDC(handle);
    if (dc == nullptr) return FALSE;
    if (previous != nullptr) *previous = dc->position;
    dc->position = {x, y};
    return TRUE;
}
