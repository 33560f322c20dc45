// The Add tagline dialog.
#pragma once

#include "platform/win32.h"

// Room for a tagline of at most 80 characters and its terminating zero.
inline constexpr int kAddTextSize = 81;

// Where the dialog puts the tagline when it ends with OK: a buffer of
// kAddTextSize bytes that the Add command holds while the dialog runs.
extern char *AddResult;

INT_PTR CALLBACK AddLineDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
