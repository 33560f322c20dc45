// The items behind an HMENU, for the code that shows menus (TrackPopupMenu).
// A menu owns its submenus; each has a handle of the handle table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/handle_table.h"
#include "platform/types.h"

struct MenuObject;

struct MenuItem {
    UINT id = 0;     // the command id; 0 for separators and submenus
    UINT state = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED bits
    bool separator = false;
    std::string text;               // ANSI, '&' marks the mnemonic
    MenuObject *submenu = nullptr;  // owned by this item's menu
};

struct MenuObject {
    static constexpr HandleKind kHandleKind = HandleKind::Menu;
    HMENU handle = nullptr;
    std::vector<MenuItem> items;
    MenuObject *parent = nullptr;  // the menu that holds this one as a submenu
};

// The menu behind a handle, or null when the handle is no live menu.
MenuObject *LookUpMenu(HMENU menu);

// A new menu with its handle, owning nothing yet; null when no handle is
// left.
MenuObject *NewMenuObject();

// The handle of a menu object; null for none.
inline HMENU HandleOfMenu(const MenuObject *menu)
{
    return menu != nullptr ? menu->handle : nullptr;
}
