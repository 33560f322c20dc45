/*
 * Runs the box in which a new tagline is typed. Set-up limits the field's length; OK passes the
 * text through a static buffer to AddResult, which must point to kAddTextSize bytes by then.
 * Cancel leaves AddResult untouched.
 */
#include "app/add_line_dialog.h"

#include <cstring>

#include "app/dialog_placement.h"
#include "app/program_state.h"
#include "res/resource.h"

namespace {

// The edit field's text as the user left it.
char AddText[kAddTextSize];

void Confirm(HWND dialog)
{
    // The size includes the terminating zero: of 4 * 80 + 1 = 321 bytes, at most 320 are text.
    SendMessageA(GetDlgItem(dialog, IDC_EDIT), WM_GETTEXT, kAddTextSize,
                 reinterpret_cast<LPARAM>(AddText));
    if (AddText[0] == '\0') {
        // Either answer goes back to the dialog.
        MessageBoxA(dialog, "You call that a tagline?", ProgramName, MB_ICONWARNING | MB_YESNO);
        return;
    }
    std::memcpy(AddResult, AddText, std::strlen(AddText) + 1);
    EndDialog(dialog, IDOK);
}

}  // namespace

INT_PTR CALLBACK AddLineDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        PlaceBelowOwner(dialog);
        SendMessageA(GetDlgItem(dialog, IDC_EDIT), EM_LIMITTEXT, kLongestTagline, 0);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            Confirm(dialog);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
