// The Add tagline dialog.
#pragma once

#include "platform/win32.h"

// Room for a tagline of at most 80 characters and its terminating zero.
inline constexpr int kAddTextSize = 81;

// The dialog puts the tagline in AddResult (app/program_state.h) when it
// ends with OK.
INT_PTR CALLBACK AddLineDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
