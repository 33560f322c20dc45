// The Add tagline dialog.
#pragma once

#include "platform/win32.h"

// The longest tagline the Add field takes, in characters.
inline constexpr int kLongestTagline = 80;

// Room for the longest tagline and its terminating zero. The field counts
// characters in the UTF-8 code page, where one takes up to four bytes; in
// the classic code pages it counts bytes.
inline constexpr int kAddTextSize = 4 * kLongestTagline + 1;

// The dialog puts the tagline in AddResult (app/program_state.h) when it
// ends with OK.
INT_PTR CALLBACK AddLineDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
