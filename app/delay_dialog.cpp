#include "app/delay_dialog.h"

#include <cstdlib>

#include "app/dialog_placement.h"
#include "app/program_state.h"
#include "res/resource.h"
#include "settings/delay_setting.h"

namespace {

// The most characters the delay field takes.
constexpr int kLongestDelay = 5;

// The delay the dialog shows, and later the field's text as typed.
char DelayText[8];

// What NoAutoExit was when the dialog opened: the check box changes it at
// once, and Cancel puts it back, so that a cancelled dialog changes nothing.
int NoAutoExitAtOpen;

void EnableDelayField(HWND dialog, bool enable)
{
    EnableWindow(GetDlgItem(dialog, IDC_EDIT), enable ? TRUE : FALSE);
}

void Open(HWND dialog)
{
    PlaceBelowOwner(dialog);
    HWND field = GetDlgItem(dialog, IDC_EDIT);
    SendMessageA(field, EM_LIMITTEXT, kLongestDelay, 0);
    _itoa(Delay.DelaySeconds, DelayText, 10);
    SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(DelayText));
    NoAutoExitAtOpen = Delay.NoAutoExit;
    SendMessageA(GetDlgItem(dialog, IDC_NOEXIT), BM_SETCHECK, LOWORD(Delay.NoAutoExit), 0);
    EnableDelayField(dialog, !Delay.NoAutoExit);
}

void CheckBoxClicked(HWND dialog)
{
    Delay.NoAutoExit =
        SendMessageA(GetDlgItem(dialog, IDC_NOEXIT), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    EnableDelayField(dialog, !Delay.NoAutoExit);
}

void Confirm(HWND dialog)
{
    if (!Delay.NoAutoExit)
        SendMessageA(GetDlgItem(dialog, IDC_EDIT), WM_GETTEXT, kLongestDelay + 1,
                     reinterpret_cast<LPARAM>(DelayText));
    if (ApplyDelayInput(DelayText)) {
        EndDialog(dialog, IDOK);
    } else {
        MessageBoxA(dialog, "The delay must be between\n1 and 65 seconds", ProgramName,
                    MB_ICONWARNING);
    }
}

}  // namespace

INT_PTR CALLBACK DelayDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        Open(dialog);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDC_NOEXIT) {
            CheckBoxClicked(dialog);
            return TRUE;
        }
        if (wParam == IDOK) {
            Confirm(dialog);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            Delay.NoAutoExit = NoAutoExitAtOpen;
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
