// The items behind an HMENU, for the code that shows menus (TrackPopupMenu).
// A menu owns its submenus; a handle is a MenuObject pointer that the layer
// hands out and recognises again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

struct MenuObject;

struct MenuItem {
    UINT id = 0;            // the command id; 0 for separators and submenus
    UINT state = 0;         // MF_GRAYED, MF_DISABLED, MF_CHECKED bits
    bool separator = false;
    std::string text;       // ANSI, '&' marks the mnemonic
    MenuObject *submenu = nullptr;  // owned by this item's menu
};

struct MenuObject {
    std::vector<MenuItem> items;
    MenuObject *parent = nullptr;  // the menu that holds this one as a submenu
};

// The menu behind a handle, or null when the handle is no live menu.
MenuObject *LookUpMenu(HMENU menu);

// A new menu, registered as live, owning nothing yet.
MenuObject *NewMenuObject();

// The handle of a menu object.
inline HMENU HandleOfMenu(MenuObject *menu) { return reinterpret_cast<HMENU>(menu); }
