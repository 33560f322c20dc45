// Menus of the Linux layer: loading a menu template from the resources and
// the calls that read and change its items. Showing a menu (TrackPopupMenu)
// is the window manager's.
#pragma once

#include "platform/types.h"

#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_STRING 0x00000000L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_HILITE 0x00000080L
#define MF_SEPARATOR 0x00000800L

HMENU WINAPI LoadMenuA(HINSTANCE instance, LPCSTR name);
HMENU WINAPI GetSubMenu(HMENU menu, int position);
// Destroys the menu with all its submenus.
BOOL WINAPI DestroyMenu(HMENU menu);
// Returns the item's previous MF_GRAYED/MF_DISABLED state, or -1 (as a
// BOOL, the documented 0xFFFFFFFF) when there is no such item.
BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT flags);
// The item's flags (for a submenu: MF_POPUP, with its item count in bits
// 8 to 15), or 0xFFFFFFFF when there is no such item.
UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags);
int WINAPI GetMenuItemCount(HMENU menu);
// The command id at a position: 0 for a separator, 0xFFFFFFFF for a
// submenu or a position that does not exist.
UINT WINAPI GetMenuItemID(HMENU menu, int position);
// Copies the item's text (with its '&' marks) into `text` of `size` bytes,
// cut to fit; returns the number of characters copied. With a null `text`
// it returns the text's length.
int WINAPI GetMenuStringA(HMENU menu, UINT item, LPSTR text, int size, UINT flags);
