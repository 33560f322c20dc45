// Building a menu from a classic menu template (the data of a menu
// resource): a header of two words, then the items, each a flags word, a
// command id unless it opens a submenu, and its UTF-16 text; MF_END marks the
// last item of a level, and a submenu's items follow its own item.
#pragma once

#include "platform/res/resource_file.h"

struct MenuObject;

// The menu, registered as live, or null when the template is damaged or not
// a classic one.
MenuObject *MenuFromTemplate(ByteSpan data);
