// The device context behind an HDC: where it draws (a surface, its logical
// origin and clip), what is selected into it and its drawing state.
#pragma once

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface.h"
#include "platform/geometry.h"
#include "platform/kernel/handle_table.h"
#include "platform/types.h"

struct DeviceContext {
    static constexpr HandleKind kHandleKind = HandleKind::DeviceContext;

    Surface *surface = nullptr;
    POINT origin = {0, 0};     // surface position of logical (0, 0)
    RECT clip = {0, 0, 0, 0};  // surface coordinates
    bool memory = false;       // a memory context draws on its selected bitmap

    PenObject *pen = nullptr;
    BrushObject *brush = nullptr;
    FontObject *font = nullptr;
    BitmapObject *bitmap = nullptr;  // memory contexts only

    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = 2;   // OPAQUE
    UINT textAlign = 0;       // TA_LEFT | TA_TOP
    POINT position = {0, 0};  // current position, logical
};

// The live context behind a handle, or null.
DeviceContext *LookUpDC(HDC dc);

// The pixels a context may write, in surface coordinates: its clip within
// its surface.
RECT DrawableArea(const DeviceContext &dc);

// Narrows a context's clip for as long as it lives and gives the context its
// previous clip back when it goes out of scope.
class ClipSaver {
public:
    explicit ClipSaver(DeviceContext &dc) : dc_(dc), kept_(dc.clip) {}
    ~ClipSaver() { dc_.clip = kept_; }
    ClipSaver(const ClipSaver &) = delete;
    ClipSaver &operator=(const ClipSaver &) = delete;

    // Clips to the logical rectangle as well.
    void Narrow(const RECT &logical)
    {
        dc_.clip = Intersected(dc_.clip, Translated(logical, dc_.origin));
    }

private:
    DeviceContext &dc_;
    const RECT kept_;
};
