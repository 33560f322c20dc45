/*
 * Turns the class icon of a top-level window into 32-bit pixels with alpha and hands them to its
 * native window.
 */
#include "platform/user/windows/taskbar_icon.h"

#include <vector>

#include "platform/gdi/icon.h"
#include "platform/user/windows/window.h"

void ShowClassIconInTaskbar(const WindowObject *topLevel)
{
    display::Backend *backend = display::Current();
    const IconObject *icon =
        topLevel->windowClass != nullptr ? LookUpIcon(topLevel->windowClass->icon) : nullptr;
    if (backend == nullptr || icon == nullptr || topLevel->native == 0) return;
    // Opaque where the icon shows its colours, clear where it shows what is
    // under it.
    std::vector<uint32_t> pixels(icon->colors.pixels.size());
    // A shown colour 0x00123456 becomes 0xFF123456, while a transparent pixel becomes 0 whatever
    // colour it held.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = icon->transparent[i] ? 0 : 0xFF000000u | (icon->colors.pixels[i] & 0xFFFFFFu);
    backend->SetIcon(topLevel->native, icon->colors.width, icon->colors.height, pixels.data());
}
