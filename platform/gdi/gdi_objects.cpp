/*
 * Makes, finds and frees the pens, brushes, fonts and bitmaps that callers know only by handle. A
 * creating function builds an object, fills it in and passes it through Register, which enters it
 * in the handle table; a look-up goes back through that table and checks the kind before it casts.
 * Stock objects take the same path but carry a flag that makes DeleteObject leave them in place.
 * DeleteObject also depends on the selections count, which is only read here: an object still
 * selected is refused.
 */
#include "platform/gdi/gdi_objects.h"

#include <cstring>

#include "platform/gdi/api.h"
#include "platform/gdi/device_context.h"

namespace {

// Gives `object` its handle; frees it and gives null when no handle is left.
template <typename T>
T *Register(T *object)
{
    // Entered as a GdiObject whatever its real type, because look-up and removal ask the table for
    // that type.
    object->handle = AddHandle<GdiObject>(object);
    if (object->handle != nullptr) return object;
    delete object;
    return nullptr;
}

// The handle of a new object, or null when it got none.
template <typename Handle, typename T>
Handle HandleOf(T *object)
{
    // After a null result the object is already freed, so it must not be touched again.
    T *registered = Register(object);
    return registered != nullptr ? static_cast<Handle>(registered->handle) : nullptr;
}

// The cast down to T is sound only because the kind was compared first, so each caller must pair T
// with its own GdiKind. A pen's handle given to LookUpBrush yields null.
template <typename T>
T *LookUpOfKind(HGDIOBJ handle, GdiKind kind)
{
    GdiObject *object = LookUpGdiObject(handle);
    return object != nullptr && object->kind == kind ? static_cast<T *>(object) : nullptr;
}

template <typename T>
T *Stock(T *object)
{
    // Flagged before it gets a handle, so DeleteObject can never meet a stock object without its
    // flag.
    object->stock = true;
    return Register(object);
}

BrushObject *StockBrush(BrushObject::Style style, COLORREF color)
{
    auto *brush = new BrushObject;
    brush->style = style;
    brush->color = color;
    return Stock(brush);
}

PenObject *StockPen(int style, COLORREF color)
{
    auto *pen = new PenObject;
    pen->style = style;
    pen->color = color;
    return Stock(pen);
}

FontObject *StockFont(FontFaceKind face)
{
    auto *font = new FontObject;
    font->face = face;
    return Stock(font);
}

}  // namespace

GdiObject *LookUpGdiObject(HGDIOBJ handle) { return FindHandle<GdiObject>(handle); }

PenObject *LookUpPen(HGDIOBJ object) { return LookUpOfKind<PenObject>(object, GdiKind::Pen); }
BrushObject *LookUpBrush(HGDIOBJ object)
{
    return LookUpOfKind<BrushObject>(object, GdiKind::Brush);
}
FontObject *LookUpFont(HGDIOBJ object) { return LookUpOfKind<FontObject>(object, GdiKind::Font); }
BitmapObject *LookUpBitmap(HGDIOBJ object)
{
    return LookUpOfKind<BitmapObject>(object, GdiKind::Bitmap);
}

// Each call makes another brush and uses up another handle, neither of which DeleteObject gives
// back.
HBRUSH CreateLastingSolidBrush(COLORREF color)
{
    BrushObject *brush = StockBrush(BrushObject::Style::Solid, color);
    return brush != nullptr ? static_cast<HBRUSH>(brush->handle) : nullptr;
}

HBITMAP CreateBitmapFromSurface(Surface surface)
{
    auto *bitmap = new BitmapObject;
    bitmap->surface = std::move(surface);
    return HandleOf<HBITMAP>(bitmap);
}

// Made once, on the first call, and shared by all callers. If no handle was left then, the null is
// kept and later calls return it too.
BitmapObject *StockMemoryBitmap()
{
    static BitmapObject *bitmap = [] {
        auto *made = new BitmapObject;
        made->surface.Resize(1, 1);
        return Stock(made);
    }();
    return bitmap;
}

HGDIOBJ WINAPI GetStockObject(int object)
{
    using Style = BrushObject::Style;
    // The position in the table is the stock constant itself, so the null entries must stay to
    // keep later ones in place: DEFAULT_GUI_FONT is 17. The first call makes all the objects,
    // whichever one was asked for.
    static GdiObject *const stock[] = {
        StockBrush(Style::Solid, RGB(255, 255, 255)),  // WHITE_BRUSH
        StockBrush(Style::Solid, RGB(192, 192, 192)),  // LTGRAY_BRUSH
        StockBrush(Style::Solid, RGB(128, 128, 128)),  // GRAY_BRUSH
        StockBrush(Style::Solid, RGB(64, 64, 64)),     // DKGRAY_BRUSH
        StockBrush(Style::Solid, RGB(0, 0, 0)),        // BLACK_BRUSH
        StockBrush(Style::Null, 0),                    // NULL_BRUSH
        StockPen(PS_SOLID, RGB(255, 255, 255)),        // WHITE_PEN
        StockPen(PS_SOLID, RGB(0, 0, 0)),              // BLACK_PEN
        StockPen(PS_NULL, 0),                          // NULL_PEN
        nullptr,                                       // 9: none
        nullptr,                                       // OEM_FIXED_FONT: not provided
        nullptr,                                       // ANSI_FIXED_FONT: not provided
        StockFont(FontFaceKind::Dialog),               // ANSI_VAR_FONT
        StockFont(FontFaceKind::System),               // SYSTEM_FONT
        nullptr,                                       // DEVICE_DEFAULT_FONT: not provided
        nullptr,                                       // DEFAULT_PALETTE: not provided
        nullptr,                                       // SYSTEM_FIXED_FONT: not provided
        StockFont(FontFaceKind::Dialog),               // DEFAULT_GUI_FONT
    };
    if (object < 0 || static_cast<size_t>(object) >= sizeof stock / sizeof stock[0]) return nullptr;
    GdiObject *chosen = stock[object];
    return chosen != nullptr ? chosen->handle : nullptr;
}

BOOL WINAPI DeleteObject(HGDIOBJ handle)
{
    GdiObject *object = LookUpGdiObject(handle);
    // Tested before the stock flag, so a stock object that is selected also gives FALSE, while an
    // unselected one reports TRUE and stays alive.
    if (object == nullptr || object->selections > 0) return FALSE;
    if (object->stock) return TRUE;
    // The handle goes first, so that it never leads to freed memory.
    RemoveHandle<GdiObject>(handle);
    delete object;
    return TRUE;
}

// Describes bitmaps only; any other kind of object gives 0. A null buffer asks for the size
// needed, but only when `size` is positive, since that test comes first.
int WINAPI GetObjectA(HGDIOBJ handle, int size, LPVOID buffer)
{
    BitmapObject *bitmap = LookUpBitmap(handle);
    if (bitmap == nullptr || size <= 0) return 0;
    BITMAP description = {};
    description.bmWidth = bitmap->surface.width;
    description.bmHeight = bitmap->surface.height;
    // Four bytes for each 32-bit pixel, with no row padding: a width of 10 gives 40.
    description.bmWidthBytes = bitmap->surface.width * 4;
    description.bmPlanes = 1;
    description.bmBitsPixel = 32;
    if (buffer == nullptr) return static_cast<int>(sizeof description);
    // A caller with a smaller buffer (the 24 bytes of the 32-bit structure)
    // gets the fields that fit: the width and height come first.
    const size_t copied = static_cast<size_t>(size) < sizeof description ? static_cast<size_t>(size)
                                                                         : sizeof description;
    std::memcpy(buffer, &description, copied);
    return static_cast<int>(copied);
}

HPEN WINAPI CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID && style != PS_NULL) return nullptr;
    auto *pen = new PenObject;
    pen->style = style;
    // Widths of 0 and below become 1, which keeps the minimum that PenObject states.
    pen->width = width < 1 ? 1 : width;
    pen->color = color;
    return HandleOf<HPEN>(pen);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    auto *brush = new BrushObject;
    brush->color = color;
    return HandleOf<HBRUSH>(brush);
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP handle)
{
    BitmapObject *bitmap = LookUpBitmap(handle);
    if (bitmap == nullptr || bitmap->surface.width == 0 || bitmap->surface.height == 0)
        return nullptr;
    auto *brush = new BrushObject;
    brush->style = BrushObject::Style::Pattern;
    // The brush holds its own copy of the pixels, so the bitmap may be drawn on or deleted
    // afterwards without changing the brush.
    brush->pattern = bitmap->surface;
    return HandleOf<HBRUSH>(brush);
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC model, int width, int height)
{
    // Null stands for the screen; any other context must be live.
    if (model != nullptr && LookUpDC(model) == nullptr) return nullptr;
    // Limits that keep the pixel count far from overflow.
    constexpr int kLargest = 16384;
    if (width < 0 || height < 0 || width > kLargest || height > kLargest) return nullptr;
    Surface surface;
    // A zero side becomes one pixel, so 0 x 5 gives a 1 x 5 bitmap and the surface is never empty.
    // At the limit the count is 16384 x 16384, or 2^28 pixels, which still fits an int.
    surface.Resize(width == 0 ? 1 : width, height == 0 ? 1 : height);
    return CreateBitmapFromSurface(std::move(surface));
}
