// Reading classic menu templates (the data of a menu resource) into plain
// data, for the menu manager: a header of two words, then the items, each a
// flags word, a command id unless it opens a submenu, and its UTF-16 text;
// MF_END marks the last item of a level, and a submenu's items follow its
// own item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/res/resource_file.h"

// Deeper nesting than any real menu has is taken for damage: a parsed
// template holds at most this many levels below its top.
constexpr int kDeepestMenuNesting = 8;

struct MenuTemplateItem {
    uint16_t id = 0;  // the command id; 0 for separators and submenus
    bool grayed = false;
    bool disabled = false;
    bool checked = false;
    bool separator = false;
    std::string text;  // in the ANSI code page, '&' marks the mnemonic
    bool opensSubmenu = false;
    std::vector<MenuTemplateItem> submenu;  // its items (never none) when it opens one
};

struct MenuTemplate {
    std::vector<MenuTemplateItem> items;
};

// Parses a classic template; false when the data is damaged or is not a
// classic one.
bool ParseMenuTemplate(ByteSpan data, MenuTemplate *menu);

// Finds the program's menu resource by name (any case) and parses it.
bool LoadMenuTemplate(LPCSTR name, MenuTemplate *menu);
