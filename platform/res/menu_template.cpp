#include "platform/res/menu_template.h"

#include "platform/res/byte_reader.h"

namespace {

// The flags word of a template item.
constexpr uint16_t kGrayed = 0x0001;     // MF_GRAYED
constexpr uint16_t kDisabled = 0x0002;   // MF_DISABLED
constexpr uint16_t kChecked = 0x0008;    // MF_CHECKED
constexpr uint16_t kPopup = 0x0010;      // MF_POPUP
constexpr uint16_t kLastItem = 0x0080;   // MF_END
constexpr uint16_t kSeparator = 0x0800;  // MF_SEPARATOR

bool ReadItems(ByteReader *reader, std::vector<MenuTemplateItem> *items, int depth)
{
    if (depth > kDeepestMenuNesting) return false;
    for (;;) {
        uint16_t flags;
        if (!reader->Word(&flags)) return false;
        items->emplace_back();
        MenuTemplateItem &item = items->back();
        item.opensSubmenu = (flags & kPopup) != 0;
        if (!item.opensSubmenu && !reader->Word(&item.id)) return false;
        if (!reader->String(&item.text)) return false;
        item.grayed = (flags & kGrayed) != 0;
        item.disabled = (flags & kDisabled) != 0;
        item.checked = (flags & kChecked) != 0;
        // Separators are written either with MF_SEPARATOR or as an item with
        // no flags (the last item of a level still carries MF_END), no id
        // and no text.
        const bool plain = (flags & ~kLastItem) == 0;
        item.separator = !item.opensSubmenu &&
                         ((flags & kSeparator) || (plain && item.id == 0 && item.text.empty()));
        if (item.opensSubmenu && !ReadItems(reader, &item.submenu, depth + 1)) return false;
        if (flags & kLastItem) return true;
    }
}

}  // namespace

bool ParseMenuTemplate(ByteSpan data, MenuTemplate *menu)
{
    *menu = MenuTemplate();
    ByteReader reader(data);
    uint16_t version, headerSize;
    if (!reader.Word(&version) || !reader.Word(&headerSize)) return false;
    if (version != 0 || !reader.Skip(headerSize)) return false;
    if (!ReadItems(&reader, &menu->items, 0)) {
        *menu = MenuTemplate();
        return false;
    }
    return true;
}

bool LoadMenuTemplate(LPCSTR name, MenuTemplate *menu)
{
    ByteSpan data;
    return FindProgramResource(RT_MENU_ORDINAL, name, &data) && ParseMenuTemplate(data, menu);
}
