// Menus of the Linux layer: loading a menu template from the resources or
// building a menu in code, the calls that read and change its items, and
// showing one (TrackPopupMenu).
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
// An empty popup menu, and an item (text, separator or submenu) appended
// to a menu; a submenu appended belongs to its menu from then on.
HMENU WINAPI CreatePopupMenu(void);
BOOL WINAPI AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);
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

// TrackPopupMenu.
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                           const RECT *rect);
