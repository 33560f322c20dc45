// What every control answers alike, and the procedure each control's own
// falls back on for the messages it does not handle itself.
#pragma once

#include "platform/win32.h"

// The part of the state that every control keeps.
struct ControlState {
    HFONT font = nullptr;  // set by WM_SETFONT; null draws with the dialog font
};

// The controls' common answers: no separate erase (each paint fills the
// whole control), the font kept in `state`, a repaint when the text or the
// enabled state changes; everything else goes to DefWindowProcA.
LRESULT DefControlProcedure(HWND control, ControlState *state, UINT message, WPARAM wParam,
                            LPARAM lParam);
