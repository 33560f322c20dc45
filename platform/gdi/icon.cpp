/*
 * Makes, finds, draws and destroys icons, whose live addresses are kept in a set of their own,
 * apart from the GDI objects, so DeleteObject does not accept an icon. A handle is checked against
 * that set before it is followed.
 */
#include "platform/gdi/icon.h"

#include <unordered_set>

#include "platform/gdi/api.h"
#include "platform/gdi/raster.h"

namespace {

std::unordered_set<IconObject *> &LiveIcons()
{
    // Never destroyed: objects still live at exit stay reachable, and exit
    // processing after main may still use the table.
    static auto &live = *new std::unordered_set<IconObject *>;
    return live;
}

}  // namespace

HICON CreateIconFromImage(Surface colors, std::vector<uint8_t> transparent)
{
    // DrawIcon indexes the mask by pixel position without a bounds test, so the sizes must match
    // here.
    if (transparent.size() != colors.pixels.size()) return nullptr;
    auto *icon = new IconObject{std::move(colors), std::move(transparent)};
    LiveIcons().insert(icon);
    return reinterpret_cast<HICON>(icon);
}

IconObject *LookUpIcon(HICON handle)
{
    auto *icon = reinterpret_cast<IconObject *>(handle);
    return LiveIcons().count(icon) != 0 ? icon : nullptr;
}

BOOL WINAPI DrawIcon(HDC handle, int x, int y, HICON iconHandle)
{
    DeviceContext *dc = LookUpDC(handle);
    IconObject *icon = LookUpIcon(iconHandle);
    if (dc == nullptr || icon == nullptr) return FALSE;
    for (int row = 0; row < icon->colors.height; ++row) {
        for (int column = 0; column < icon->colors.width; ++column) {
            // Image and mask share this index: in an icon 32 wide, row 2, column 5 is entry 69.
            const size_t at = static_cast<size_t>(row) * icon->colors.width + column;
            if (!icon->transparent[at]) BlendPixel(*dc, x + column, y + row, icon->colors.pixels[at], 255);
        }
    }
    return TRUE;
}

BOOL WINAPI DestroyIcon(HICON handle)
{
    IconObject *icon = LookUpIcon(handle);
    if (icon == nullptr) return FALSE;
    // Taken out of the set before it is freed, so destroying the same handle again returns FALSE.
    LiveIcons().erase(icon);
    delete icon;
    return TRUE;
}
