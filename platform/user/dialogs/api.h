// Dialog boxes of the Linux layer: modal dialogs from the program's dialog
// templates, their controls (static text and icons, single-line edit
// fields, push buttons and check boxes) and the dialog manager's keyboard
// handling.
#pragma once

#include "platform/types.h"
#include "platform/user/windows/api.h"

typedef INT_PTR(CALLBACK *DLGPROC)(HWND, UINT, WPARAM, LPARAM);

#define ERROR_CONTROL_ID_NOT_FOUND 1421

// Messages of dialogs and controls.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304

#define STM_SETICON 0x0170
#define STM_GETICON 0x0171

// WM_GETDLGCODE results: what a control wants of the keyboard.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Runs a modal dialog from the named template; the value given to
// EndDialog, or -1 when the dialog cannot be made.
INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner,
                               DLGPROC procedure, LPARAM initParam);
#define DialogBoxA(instance, templateName, owner, procedure) \
    DialogBoxParamA(instance, templateName, owner, procedure, 0)
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result);
LRESULT WINAPI DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Tab, Enter, Esc and mnemonics of a dialog; TRUE when the message was
// the dialog's (and has been handled).
BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG message);

HWND WINAPI GetDlgItem(HWND dialog, int id);
int WINAPI GetDlgCtrlID(HWND control);
LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size);
UINT WINAPI IsDlgButtonChecked(HWND dialog, int id);
BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check);
HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// Dialog units to pixels through the dialog font's base units.
BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect);
