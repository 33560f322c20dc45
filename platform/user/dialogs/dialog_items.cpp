// The controls of a dialog by id and in tab order, and the calls that reach
// them through their dialog.
#include <vector>

#include "platform/user/dialogs/dialog.h"
#include "platform/user/dialogs/dialog_units.h"

namespace {

// By the control's own styles, so that the tab stops of a dialog not shown
// yet are found as well.
bool IsTabStop(HWND control)
{
    DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
    return (style & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE);
}

}  // namespace

std::vector<HWND> DialogControls(HWND dialog)
{
    std::vector<HWND> controls;
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT))
        controls.push_back(control);
    return controls;
}

HWND WINAPI GetDlgItem(HWND dialog, int id)
{
    for (HWND control : DialogControls(dialog)) {
        if (GetDlgCtrlID(control) == id) return control;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND control)
{
    return static_cast<int>(GetWindowLongPtrA(control, GWLP_ID));
}

LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? SendMessageA(control, message, wParam, lParam) : 0;
}

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text)
{
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr && SetWindowTextA(control, text);
}

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR text, int size)
{
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) {
        if (text != nullptr && size > 0) text[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(control, text, size));
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id)
{
    return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) return FALSE;
    SendMessageA(control, BM_SETCHECK, check, 0);
    return TRUE;
}

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> controls = DialogControls(dialog);
    size_t count = controls.size();
    if (count == 0) return nullptr;
    // Where the search starts: just after (or before) the given control,
    // or at the first (or last) control when none is given.
    size_t start = previous ? count - 1 : 0;
    for (size_t i = 0; i < count; ++i) {
        if (controls[i] == control) start = previous ? i + count - 1 : i + 1;
    }
    for (size_t step = 0; step < count; ++step) {
        size_t index = previous ? (start + count - step) % count : (start + step) % count;
        if (IsTabStop(controls[index])) return controls[index];
    }
    return nullptr;
}

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect)
{
    if (rect == nullptr || !IsWindow(dialog)) return FALSE;
    *rect = DialogUnitsToPixels(*rect, DialogFontBaseUnits());
    return TRUE;
}
