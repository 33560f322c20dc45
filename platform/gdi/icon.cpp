/*
 * Icons live on the heap behind a handle from creation until DestroyIcon, and are drawn unscaled,
 * pixel by pixel, leaving the target untouched where the mask is set.
 */
#include "platform/gdi/icon.h"

#include "platform/gdi/api.h"
#include "platform/gdi/raster.h"

HICON CreateIconFromImage(Surface colors, std::vector<uint8_t> transparent)
{
    // DrawIcon reads the mask at each pixel's index without a bounds check, so the sizes must
    // match here.
    if (transparent.size() != colors.pixels.size()) return nullptr;
    auto *icon = new IconObject{std::move(colors), std::move(transparent)};
    auto handle = static_cast<HICON>(AddHandle(icon));
    if (handle == nullptr) delete icon;
    return handle;
}

IconObject *LookUpIcon(HICON handle) { return FindHandle<IconObject>(handle); }

BOOL WINAPI DrawIcon(HDC handle, int x, int y, HICON iconHandle)
{
    DeviceContext *dc = LookUpDC(handle);
    IconObject *icon = LookUpIcon(iconHandle);
    if (dc == nullptr || icon == nullptr) return FALSE;
    for (int row = 0; row < icon->colors.height; ++row) {
        for (int column = 0; column < icon->colors.width; ++column) {
            // Row by row: in an icon 32 wide, row 2, column 5 is entry 69.
            const size_t at = static_cast<size_t>(row) * icon->colors.width + column;
            if (!icon->transparent[at])
                BlendPixel(*dc, x + column, y + row, icon->colors.pixels[at], 255);
        }
    }
    return TRUE;
}

BOOL WINAPI DestroyIcon(HICON handle)
{
    IconObject *icon = LookUpIcon(handle);
    if (icon == nullptr) return FALSE;
    // The handle goes first, so that it never leads to a deleted icon.
    RemoveHandle<IconObject>(handle);
    delete icon;
    return TRUE;
}
