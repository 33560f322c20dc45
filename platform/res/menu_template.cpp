#include "platform/res/menu_template.h"

#include "platform/res/byte_reader.h"
#include "platform/user/menus/api.h"
#include "platform/user/menus/menu_model.h"

namespace {

// Template flags besides the MF_ states.
constexpr uint16_t kLastItem = 0x0080;  // MF_END
// Deeper nesting than any real menu has is taken for damage.
constexpr int kDeepestNesting = 8;

bool ReadItems(ByteReader *reader, MenuObject *menu, int depth)
{
    if (depth > kDeepestNesting) return false;
    for (;;) {
        uint16_t flags;
        if (!reader->Word(&flags)) return false;
        MenuItem item;
        uint16_t id = 0;
        if (!(flags & MF_POPUP) && !reader->Word(&id)) return false;
        if (!reader->String(&item.text)) return false;
        item.id = id;
        item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        // Separators are written either with MF_SEPARATOR or as an item with
        // no flags, no id and no text.
        item.separator = !(flags & MF_POPUP) &&
                         ((flags & MF_SEPARATOR) || (flags == 0 && id == 0 && item.text.empty()));
        if (flags & MF_POPUP) {
            item.submenu = NewMenuObject();
            item.submenu->parent = menu;
            menu->items.push_back(item);
            if (!ReadItems(reader, item.submenu, depth + 1)) return false;
        } else {
            menu->items.push_back(item);
        }
        if (flags & kLastItem) return true;
    }
}

}  // namespace

MenuObject *MenuFromTemplate(ByteSpan data)
{
    ByteReader reader(data);
    uint16_t version, headerSize;
    if (!reader.Word(&version) || !reader.Word(&headerSize)) return nullptr;
    if (version != 0 || !reader.Skip(headerSize)) return nullptr;
    MenuObject *menu = NewMenuObject();
    if (!ReadItems(&reader, menu, 0)) {
        DestroyMenu(HandleOfMenu(menu));
        return nullptr;
    }
    return menu;
}
