// What the controls share in drawing and telling their dialog.
#pragma once

#include "platform/win32.h"

// Asks the parent for the control's colours (a WM_CTLCOLOR* message), which
// it sets on the device context, and returns the background brush.
HBRUSH PrepareControlColors(HWND control, HDC dc, UINT ctlColorMessage);

// Selects the control's font, or the dialog font when it has none; returns
// what it replaced.
HGDIOBJ SelectControlFont(HDC dc, HFONT font);

// The dotted rectangle that marks the keyboard focus, along the inside of
// `rect`.
void DrawFocusDots(HDC dc, RECT rect);

// Draws a one-line label in `rect` with its '&' underline, embossed when
// the control is disabled.
void DrawLabel(HDC dc, const char *text, RECT rect, UINT format, bool enabled);

// WM_COMMAND to the parent with the control's id and a notification code.
void NotifyParent(HWND control, WORD code);
