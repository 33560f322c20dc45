// Double clicks: a second press of the same button on the same window, soon
// enough and close enough to the first, becomes WM_xBUTTONDBLCLK for a
// window whose class asks for them (CS_DBLCLKS).
#pragma once

#include "platform/win32.h"

// The message a client-area button press becomes: `down` (WM_LBUTTONDOWN,
// WM_RBUTTONDOWN or WM_MBUTTONDOWN) or its double-click message.
UINT ClassifyButtonDown(HWND window, UINT down, POINT screen, DWORD timeMs);
