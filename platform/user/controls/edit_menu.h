// The edit field's context menu: Undo, Cut, Copy, Paste, Delete and Select
// All, each grayed when it cannot apply.
#pragma once

#include "platform/win32.h"

struct EditMenuState {
    bool canUndo;
    bool hasSelection;
    bool readOnly;
    bool canPaste;      // the clipboard holds text
    bool canSelectAll;  // some text is not selected yet
};

// Shows the menu with its top left at the screen point and returns the
// message the chosen item stands for (WM_UNDO, WM_CUT, WM_COPY, WM_PASTE,
// WM_CLEAR, or EM_SETSEL for Select All), or 0 when none was chosen.
UINT TrackEditMenu(HWND edit, const EditMenuState &state, POINT screen);
