/*
 * Builds trees of menu objects from resource templates and answers the calls that read, change and
 * destroy them. Each call first turns its handle into an object through the handle table, and
 * those that name an item then search with FindItem, by position or by command id. A menu owns its
 * submenus through its items, while each submenu points back to its parent, so both links must be
 * kept in step when a menu goes away.
 */
#include "platform/user/menus/api.h"

#include <cstring>

#include "platform/res/menu_template.h"
#include "platform/res/resource_file.h"
#include "platform/user/menus/menu_model.h"

namespace {

// Frees the submenus first, then the handle and the object. It leaves the parent's item alone, so
// a caller that releases a submenu by itself must clear that pointer first.
void Release(MenuObject *menu)
{
    for (MenuItem &item : menu->items) {
        if (item.submenu != nullptr) Release(item.submenu);
    }
    RemoveHandle<MenuObject>(menu->handle);
    delete menu;
}

// The item that `item` and `flags` name: a position in `menu`, or the first
// item with that command id in `menu` or, depth first, its submenus.
MenuItem *FindItem(MenuObject *menu, UINT item, UINT flags)
{
    if (menu == nullptr) return nullptr;
    // A position counts only in this menu; submenus are not searched.
    if (flags & MF_BYPOSITION) return item < menu->items.size() ? &menu->items[item] : nullptr;
    for (MenuItem &candidate : menu->items) {
        // An item that opens a submenu is never matched by its own id; only the items inside it
        // are. The pointer returned lasts only until the item list it points into changes.
        if (candidate.submenu != nullptr) {
            if (MenuItem *inside = FindItem(candidate.submenu, item, flags)) return inside;
        } else if (!candidate.separator && candidate.id == item) {
            return &candidate;
        }
    }
    return nullptr;
}

// Fills `menu` with the template's items and, depth first, their submenus;
// false when a submenu got no handle.
bool AddTemplateItems(MenuObject *menu, const std::vector<MenuTemplateItem> &items)
{
    for (const MenuTemplateItem &from : items) {
        MenuItem item;
        item.id = from.id;
        item.state = (from.grayed ? MF_GRAYED : 0) | (from.disabled ? MF_DISABLED : 0) |
                     (from.checked ? MF_CHECKED : 0);
        item.separator = from.separator;
        item.text = from.text;
        if (from.opensSubmenu) {
            item.submenu = NewMenuObject();
            if (item.submenu == nullptr) return false;
            item.submenu->parent = menu;
        }
        // Added before its submenu is filled, so that a failure part way
        // leaves every submenu made so far where Release finds it.
        menu->items.push_back(item);
        // The vector holds a copy of the item, but both copies point to the same submenu, so
        // filling it here fills the stored one.
        if (item.submenu != nullptr && !AddTemplateItems(item.submenu, from.submenu)) return false;
    }
    return true;
}

}  // namespace

MenuObject *LookUpMenu(HMENU menu) { return FindHandle<MenuObject>(menu); }

MenuObject *NewMenuObject()
{
    auto *menu = new MenuObject;
    menu->handle = static_cast<HMENU>(AddHandle(menu));
    if (menu->handle != nullptr) return menu;
    delete menu;
    return nullptr;
}

HMENU WINAPI LoadMenuA(HINSTANCE module, LPCSTR name)
{
    MenuTemplate loaded;
    // The template is read before any menu is made, so a failure here leaves nothing to release.
    if (!IsProgramModule(module) || !LoadMenuTemplate(name, &loaded)) return nullptr;
    MenuObject *menu = NewMenuObject();
    if (menu == nullptr) return nullptr;
    if (!AddTemplateItems(menu, loaded.items)) {
        Release(menu);
        return nullptr;
    }
    return HandleOfMenu(menu);
}

HMENU WINAPI GetSubMenu(HMENU menu, int position)
{
    MenuObject *object = LookUpMenu(menu);
    if (object == nullptr || position < 0 || static_cast<size_t>(position) >= object->items.size())
        return nullptr;
    // Null also for an item that opens no submenu.
    return HandleOfMenu(object->items[static_cast<size_t>(position)].submenu);
}

BOOL WINAPI DestroyMenu(HMENU menu)
{
    MenuObject *object = LookUpMenu(menu);
    if (object == nullptr) return FALSE;
    // Without this the parent's item would keep a dangling pointer, and releasing the parent later
    // would free the submenu twice. The item itself stays, so the positions of the others do not
    // shift.
    if (object->parent != nullptr) {
        for (MenuItem &item : object->parent->items) {
            if (item.submenu == object) item.submenu = nullptr;
        }
    }
    Release(object);
    return TRUE;
}

BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem *found = FindItem(LookUpMenu(menu), item, flags);
    if (found == nullptr) return -1;
    const UINT previous = found->state & (MF_GRAYED | MF_DISABLED);
    // Replaces both bits at once: MF_ENABLED is 0 and so clears them, while the check mark stays.
    found->state =
        (found->state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuItem *found = FindItem(LookUpMenu(menu), item, flags);
    if (found == nullptr) return 0xFFFFFFFFu;
    if (found->submenu != nullptr) {
        // Only eight bits hold the count: a submenu of 3 items with no state bits gives 0x310, and
        // one of 256 items reports 0.
        const UINT count = static_cast<UINT>(found->submenu->items.size()) & 0xFF;
        return count << 8 | MF_POPUP | found->state;
    }
    return found->state | (found->separator ? MF_SEPARATOR : 0);
}

int WINAPI GetMenuItemCount(HMENU menu)
{
    MenuObject *object = LookUpMenu(menu);
    return object != nullptr ? static_cast<int>(object->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU menu, int position)
{
    MenuObject *object = LookUpMenu(menu);
    if (object == nullptr || position < 0 || static_cast<size_t>(position) >= object->items.size())
        return 0xFFFFFFFFu;
    const MenuItem &item = object->items[static_cast<size_t>(position)];
    if (item.submenu != nullptr) return 0xFFFFFFFFu;
    return item.separator ? 0 : item.id;
}

int WINAPI GetMenuStringA(HMENU menu, UINT item, LPSTR text, int size, UINT flags)
{
    MenuItem *found = FindItem(LookUpMenu(menu), item, flags);
    if (found == nullptr) return 0;
    const int length = static_cast<int>(found->text.size());
    if (text == nullptr) return length;
    if (size <= 0) return 0;
    // One byte is kept for the terminator: "Open" with size 3 copies "Op" and returns 2.
    const int copied = length < size - 1 ? length : size - 1;
    std::memcpy(text, found->text.data(), static_cast<size_t>(copied));
    text[copied] = '\0';
    return copied;
}
