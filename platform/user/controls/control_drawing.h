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

// A push button in `rect`: the dark outline of the default button, the
// raised face or the flat pressed one, its label in the DC's font, and the
// focus dots when it has the keyboard. Dialog buttons and message boxes
// look alike.
struct PushButtonLook {
    bool isDefault, pushed, focused, enabled;
};
void DrawPushButton(HDC dc, RECT rect, const char *label, UINT format, PushButtonLook look);

// WM_COMMAND to the parent with the control's id and a notification code.
void NotifyParent(HWND control, WORD code);
