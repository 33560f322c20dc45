// The resource reader on any bytes taken as a compiled resource file, and
// each template and image parser on any bytes taken as its resource data:
// nothing crashes or reads outside the input, found data lies within it,
// and what parses keeps the limits the parsers promise.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/res/dialog_template.h"
#include "platform/res/dib.h"
#include "platform/res/icon_group.h"
#include "platform/res/menu_template.h"
#include "platform/res/resource_file.h"
#include "platform/win32.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Every level holds an item, submenus exactly where items open one, and no
// deeper than the parser allows.
void CheckMenuLevel(const std::vector<MenuTemplateItem> &items, int depth)
{
    FUZZ_CHECK(!items.empty() && depth <= kDeepestMenuNesting);
    for (const MenuTemplateItem &item : items) {
        FUZZ_CHECK(item.opensSubmenu != item.submenu.empty());
        FUZZ_CHECK(!(item.opensSubmenu && (item.separator || item.id != 0)));
        if (item.opensSubmenu) CheckMenuLevel(item.submenu, depth + 1);
    }
}

void ParseEverything(ByteSpan data)
{
    MenuTemplate menu;
    if (ParseMenuTemplate(data, &menu)) CheckMenuLevel(menu.items, 0);
    DialogTemplate dialog;
    if (ParseDialogTemplate(data, &dialog)) FUZZ_CHECK(dialog.items.size() <= data.size / 24);
    for (bool isIcon : {false, true}) {
        DibImage image;
        if (DecodeDib(data, isIcon, &image)) {
            FUZZ_CHECK(image.colors.width > 0 && image.colors.height > 0);
            FUZZ_CHECK(image.colors.pixels.size() == static_cast<size_t>(image.colors.width) *
                                                         static_cast<size_t>(image.colors.height));
            FUZZ_CHECK(!isIcon || image.transparent.size() == image.colors.pixels.size());
        }
    }
    std::vector<IconGroupEntry> entries;
    ParseIconGroup(data, &entries);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ByteSpan image = {data, size};
    struct Wanted {
        WORD type;
        LPCSTR name;
    };
    const Wanted wanted[] = {
        {RT_MENU_ORDINAL, "TagMenu"},           {RT_DIALOG_ORDINAL, "AddLineDialog"},
        {RT_DIALOG_ORDINAL, "DelayDialog"},     {RT_DIALOG_ORDINAL, "AboutDialog"},
        {RT_BITMAP_ORDINAL, "Title"},           {RT_BITMAP_ORDINAL, "TagBrush"},
        {RT_GROUP_ICON_ORDINAL, "Jestomat"},    {RT_ICON_ORDINAL, MAKEINTRESOURCEA(1)},
        {RT_ICON_ORDINAL, MAKEINTRESOURCEA(2)},
    };
    for (const Wanted &w : wanted) {
        ByteSpan found;
        if (!FindResourceData(image, w.type, w.name, &found)) continue;
        FUZZ_CHECK(found.data >= data && found.size <= size &&
                   static_cast<size_t>(found.data - data) <= size - found.size);
        ParseEverything(found);
    }
    ParseEverything(image);
    return 0;
}
