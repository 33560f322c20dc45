/*
 * Creates and destroys the contexts that drawing calls reach through an HDC, and changes what is
 * selected into them. A context points at its surface without owning it: either one handed in by
 * the caller, or the pixels of the bitmap selected into a memory context. Both ways of creation
 * end in NewContext, which fills pen, brush and font before a handle exists, so later selections
 * always have a previous object to return. Selection counts on the shared objects are raised on
 * selecting and lowered on replacing or deleting.
 */
#include "platform/gdi/device_context.h"

#include "platform/gdi/api.h"
#include "platform/gdi/surface_dc.h"

namespace {

// Puts `object` in `slot`, keeping the selection counts that stop a
// selected object from being deleted.
template <typename T>
T *Swap(T **slot, T *object)
{
    T *previous = *slot;
    // Lowering comes before raising, so selecting the object already in the slot leaves its count
    // unchanged: 1, 0, 1. The slot is null only while a context is being built.
    if (previous != nullptr) --previous->selections;
    ++object->selections;
    *slot = object;
    return previous;
}

// Lets go of what the context has selected.
void Deselect(DeviceContext *dc)
{
    for (GdiObject *selected :
         {static_cast<GdiObject *>(dc->pen), static_cast<GdiObject *>(dc->brush),
          static_cast<GdiObject *>(dc->font), static_cast<GdiObject *>(dc->bitmap)}) {
        if (selected != nullptr) --selected->selections;
    }
}

// Selects the stock objects every context starts with and gives the context
// its handle; frees it and gives null when a stock object or the handle is
// missing.
HDC NewContext(DeviceContext *dc)
{
    PenObject *pen = LookUpPen(GetStockObject(BLACK_PEN));
    BrushObject *brush = LookUpBrush(GetStockObject(WHITE_BRUSH));
    FontObject *font = LookUpFont(GetStockObject(SYSTEM_FONT));
    HDC handle = nullptr;
    if (pen != nullptr && brush != nullptr && font != nullptr) {
        Swap(&dc->pen, pen);
        Swap(&dc->brush, brush);
        Swap(&dc->font, font);
        // The handle comes last, so that no lookup finds a context with empty slots.
        handle = static_cast<HDC>(AddHandle(dc));
    }
    if (handle == nullptr) {
        // Also releases the bitmap that CreateCompatibleDC selected beforehand; slots still null
        // are skipped.
        Deselect(dc);
        delete dc;
    }
    return handle;
}

// The surface lies inside the bitmap object, so the pointer holds only while the bitmap lives. The
// clip is reset to the whole bitmap because the previous one may have had another size.
void DrawOnBitmap(DeviceContext *dc, BitmapObject *bitmap)
{
    dc->surface = &bitmap->surface;
    dc->clip = {0, 0, bitmap->surface.width, bitmap->surface.height};
}

// Sets one field of the context's state, giving back its previous value, or
// `failure` for an unknown context.
template <typename T>
T Exchange(HDC handle, T DeviceContext::*field, T value, T failure)
{
    DeviceContext *dc = LookUpDC(handle);
    if (dc == nullptr) return failure;
    const T previous = dc->*field;
    dc->*field = value;
    return previous;
}

}  // namespace

DeviceContext *LookUpDC(HDC handle) { return FindHandle<DeviceContext>(handle); }

RECT DrawableArea(const DeviceContext &dc)
{
    // The clip given to CreateSurfaceDC is stored unchecked and may reach past the surface: {10,
    // 10, 200, 40} on a 100 by 50 surface gives {10, 10, 100, 40}.
    return Intersected(dc.clip, RECT{0, 0, dc.surface->width, dc.surface->height});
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

// Surfaces are compared by address, so a memory context drawing on this surface goes too.
void DeleteSurfaceDCs(const Surface *surface)
{
    for (void *handle : Handles().HandlesOf(HandleKind::DeviceContext)) {
        if (FindHandle<DeviceContext>(handle)->surface == surface)
            DeleteDC(static_cast<HDC>(handle));
    }
}

HDC WINAPI CreateCompatibleDC(HDC model)
{
    // Null stands for the screen; any other context must be live.
    if (model != nullptr && LookUpDC(model) == nullptr) return nullptr;
    BitmapObject *bitmap = StockMemoryBitmap();
    if (bitmap == nullptr) return nullptr;
    auto *dc = new DeviceContext;
    dc->memory = true;
    Swap(&dc->bitmap, bitmap);
    DrawOnBitmap(dc, bitmap);
    return NewContext(dc);
}

BOOL WINAPI DeleteDC(HDC handle)
{
    DeviceContext *dc = LookUpDC(handle);
    if (dc == nullptr) return FALSE;
    // Without this the counts of the selected objects would stay raised after the context is gone.
    Deselect(dc);
    RemoveHandle<DeviceContext>(handle);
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
        return Swap(&dc->pen, static_cast<PenObject *>(selected))->handle;
    case GdiKind::Brush:
        return Swap(&dc->brush, static_cast<BrushObject *>(selected))->handle;
    case GdiKind::Font:
        return Swap(&dc->font, static_cast<FontObject *>(selected))->handle;
    case GdiKind::Bitmap: {
        // Selecting the bitmap this context already holds is allowed, and the stock bitmap may sit
        // in many contexts at once, since each new memory context starts with it.
        auto *bitmap = static_cast<BitmapObject *>(selected);
        // A bitmap goes into one memory context at a time.
        if (!dc->memory || (bitmap->selections > 0 && bitmap != dc->bitmap && !bitmap->stock))
            return nullptr;
        BitmapObject *previous = Swap(&dc->bitmap, bitmap);
        DrawOnBitmap(dc, bitmap);
        return previous->handle;
    }
    }
    return nullptr;
}

int WINAPI SetBkMode(HDC handle, int mode)
{
    // 0 is neither mode, so it can report both a bad mode and an unknown context.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return Exchange(handle, &DeviceContext::backgroundMode, mode, 0);
}

COLORREF WINAPI SetBkColor(HDC handle, COLORREF color)
{
    // The mask keeps the low 24 bits, so 0x02FF8040 is stored as 0x00FF8040 and a previous colour
    // can never equal CLR_INVALID.
    return Exchange(handle, &DeviceContext::backgroundColor, color & 0xFFFFFF,
                    static_cast<COLORREF>(CLR_INVALID));
}

COLORREF WINAPI SetTextColor(HDC handle, COLORREF color)
{
    return Exchange(handle, &DeviceContext::textColor, color & 0xFFFFFF,
                    static_cast<COLORREF>(CLR_INVALID));
}

UINT WINAPI SetTextAlign(HDC handle, UINT align)
{
    return Exchange(handle, &DeviceContext::textAlign, align, static_cast<UINT>(GDI_ERROR));
}

BOOL WINAPI MoveToEx(HDC handle, int x, int y, LPPOINT previous)
{
    DeviceContext *dc = LookUpDC(handle);
    if (dc == nullptr) return FALSE;
    // Both positions are logical; the context's origin is not added here.
    if (previous != nullptr) *previous = dc->position;
    dc->position = {x, y};
    return TRUE;
}
