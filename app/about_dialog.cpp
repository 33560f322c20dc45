#include "app/about_dialog.h"

#include "app/dialog_placement.h"

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        PlaceAtDesktopCentre(dialog);
        return TRUE;
    case WM_COMMAND:
        // Esc and the caption's close button send IDCANCEL; they close the
        // box as OK does.
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(dialog, static_cast<INT_PTR>(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
