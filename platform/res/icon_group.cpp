/*
 * Picks one image out of an icon group and turns it into an icon handle. LoadIconA accepts only
 * the program's own module and asks LoadIconOfSize for the standard size. That finds the group,
 * has ParseIconGroup list its entries, chooses the best one and looks up its image as a separate
 * icon resource by ordinal. DecodeDib then supplies the colours and mask from which the icon is
 * made.
 */
#include "platform/res/icon_group.h"

#include <cstdlib>

#include "platform/gdi/icon.h"
#include "platform/res/api.h"
#include "platform/res/byte_reader.h"
#include "platform/res/dib.h"

bool ParseIconGroup(ByteSpan data, std::vector<IconGroupEntry> *entries)
{
    ByteReader reader(data);
    uint16_t reserved, type, count;
    constexpr uint16_t kIconType = 1;
    if (!reader.Word(&reserved) || !reader.Word(&type) || !reader.Word(&count) || type != kIconType)
        return false;
    // Cleared only once the header is accepted; a cut entry later returns false with the earlier
    // entries still in the list.
    entries->clear();
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t size, colorsAndReserved, planes, bits, id;
        uint32_t bytes;
        if (!reader.Word(&size) || !reader.Word(&colorsAndReserved) || !reader.Word(&planes) ||
            !reader.Word(&bits) || !reader.Dword(&bytes) || !reader.Word(&id))
            return false;
        IconGroupEntry entry;
        // A stored size of 0 means 256.
        entry.width = (size & 0xFF) == 0 ? 256 : size & 0xFF;
        // Width is the low byte of the size word and height the high byte, so 0x2010 is 16 wide
        // and 32 high.
        entry.height = (size >> 8) == 0 ? 256 : size >> 8;
        entry.bitsPerPixel = bits;
        entry.imageId = id;
        entries->push_back(entry);
    }
    return true;
}

HICON LoadIconOfSize(LPCSTR name, int size)
{
    ByteSpan data;
    std::vector<IconGroupEntry> entries;
    if (!FindProgramResource(RT_GROUP_ICON_ORDINAL, name, &data) ||
        !ParseIconGroup(data, &entries) || entries.empty())
        return nullptr;
    // Only widths are compared. For size 32, widths 16 and 48 are equally far, so the deeper one
    // wins; on a full tie the earlier entry stays.
    const IconGroupEntry *best = &entries.front();
    for (const IconGroupEntry &entry : entries) {
        const int distance = std::abs(entry.width - size),
                  bestDistance = std::abs(best->width - size);
        if (distance < bestDistance ||
            (distance == bestDistance && entry.bitsPerPixel > best->bitsPerPixel))
            best = &entry;
    }
    ByteSpan image;
    DibImage decoded;
    if (!FindProgramResource(RT_ICON_ORDINAL, MAKEINTRESOURCEA(best->imageId), &image) ||
        !DecodeDib(image, true, &decoded))
        return nullptr;
    return CreateIconFromImage(std::move(decoded.colors), std::move(decoded.transparent));
}

HICON WINAPI LoadIconA(HINSTANCE module, LPCSTR name)
{
    if (!IsProgramModule(module)) return nullptr;
    // The standard icon size of the classic look.
    constexpr int kIconSize = 32;
    return LoadIconOfSize(name, kIconSize);
}
