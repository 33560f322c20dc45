// The dialog manager's own view of a dialog window: its procedure, whether
// and how it has been ended, and where its keyboard focus was.
#pragma once

#include <vector>

#include "platform/win32.h"

struct DialogState {
    DLGPROC procedure = nullptr;
    HINSTANCE instance = nullptr;
    HFONT font = nullptr;
    WORD defaultId = IDOK;
    bool ended = false;
    INT_PTR result = 0;
    HWND lastFocus = nullptr;  // the control that had the focus when the dialog lost it
};

// The standard dialog class ("#32770"), registered once on first use.
LPCSTR DialogClassName();

// The state of a window of the dialog class, or null for any other window.
DialogState *DialogStateOf(HWND dialog);
// The next window of the dialog class to be created takes this state, from
// its very first message on, for its lifetime.
void ExpectDialogState(DialogState *state);

// Gives a control the focus the way the keyboard does: an edit field gets
// its whole text selected.
void FocusDialogControl(HWND control);

// The dialog's controls in template order (which is their z-order).
std::vector<HWND> DialogControls(HWND dialog);
