// Resources of the Linux layer: the program's compiled resource file is
// embedded in the executable, and names are found without regard to case.
// The instance handle is not looked at: the program is the only module.
#pragma once

#include "platform/types.h"

#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)

// Each gives none when the resource is missing or its data is damaged.
HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name);
// The icon group's 32 x 32 image.
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name);
