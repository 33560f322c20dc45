// The Change delay dialog.
#pragma once

#include "platform/win32.h"

INT_PTR CALLBACK DelayDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
