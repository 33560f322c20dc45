// Menus built in code: CreatePopupMenu and AppendMenuA, for the layer's own
// menus (the edit field's context menu).
#include "platform/user/menus/api.h"
#include "platform/user/menus/menu_model.h"

HMENU WINAPI CreatePopupMenu(void) { return HandleOfMenu(NewMenuObject()); }

BOOL WINAPI AppendMenuA(HMENU handle, UINT flags, UINT_PTR id, LPCSTR text)
{
    MenuObject *menu = LookUpMenu(handle);
    if (menu == nullptr) return FALSE;
    MenuItem item;
    item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    item.separator = (flags & MF_SEPARATOR) != 0;
    if (flags & MF_POPUP) {
        // The menu takes the submenu over.
        MenuObject *submenu = LookUpMenu(reinterpret_cast<HMENU>(id));
        if (submenu == nullptr || submenu->parent != nullptr) return FALSE;
        submenu->parent = menu;
        item.submenu = submenu;
    } else if (!item.separator) {
        item.id = static_cast<UINT>(id);
    }
    if (!item.separator && text != nullptr) item.text = text;
    menu->items.push_back(item);
    return TRUE;
}
