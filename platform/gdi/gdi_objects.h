// The objects behind GDI handles, which the handle table gives out, so that
// a stale or foreign handle is refused instead of followed. Stock objects
// live for the whole process and are never deleted.
#pragma once

#include <cstdint>

#include "platform/gdi/surface.h"
#include "platform/kernel/handle_table.h"
#include "platform/types.h"

enum class GdiKind { Pen, Brush, Font, Bitmap };

struct GdiObject {
    static constexpr HandleKind kHandleKind = HandleKind::GdiObject;
    explicit GdiObject(GdiKind objectKind) : kind(objectKind) {}
    virtual ~GdiObject() = default;
    const GdiKind kind;
    HGDIOBJ handle = nullptr;
    bool stock = false;
    int selections = 0;  // device contexts that have it selected
};

struct PenObject : GdiObject {
    PenObject() : GdiObject(GdiKind::Pen) {}
    int style = 0;  // PS_SOLID or PS_NULL
    int width = 1;  // at least 1
    COLORREF color = 0;
};

struct BrushObject : GdiObject {
    enum class Style { Solid, Null, Pattern };
    BrushObject() : GdiObject(GdiKind::Brush) {}
    Style style = Style::Solid;
    COLORREF color = 0;
    Surface pattern;  // a copy of the bitmap it was made from
};

enum class FontFaceKind {
    System,  // SYSTEM_FONT: bold, proportional, 16-pixel cell
    Dialog,  // "MS Sans Serif" 8 point: regular, about 13 pixels
};

struct FontObject : GdiObject {
    FontObject() : GdiObject(GdiKind::Font) {}
    FontFaceKind face = FontFaceKind::System;
};

struct BitmapObject : GdiObject {
    BitmapObject() : GdiObject(GdiKind::Bitmap) {}
    Surface surface;
};

// The live object of that kind behind a handle, or null.
GdiObject *LookUpGdiObject(HGDIOBJ object);
PenObject *LookUpPen(HGDIOBJ object);
BrushObject *LookUpBrush(HGDIOBJ object);
FontObject *LookUpFont(HGDIOBJ object);
BitmapObject *LookUpBitmap(HGDIOBJ object);

// A solid brush that lives for the whole process, as the stock objects do
// (DeleteObject leaves it); null when no handle is left.
HBRUSH CreateLastingSolidBrush(COLORREF color);

// A bitmap over the given pixels; null when no handle is left.
HBITMAP CreateBitmapFromSurface(Surface surface);

// The 1 x 1 bitmap every memory device context starts with; null when no
// handle was left for it.
BitmapObject *StockMemoryBitmap();

// 0x00BBGGRR to the surfaces' 0x00RRGGBB and back.
inline uint32_t PixelOf(COLORREF color)
{
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}
inline COLORREF ColorOf(uint32_t pixel)
{
    return (pixel & 0xFF) << 16 | (pixel & 0xFF00) | (pixel >> 16 & 0xFF);
}
