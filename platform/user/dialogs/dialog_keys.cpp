// IsDialogMessageA: the dialog's keyboard. Tab and Shift+Tab move over the
// tab stops, Enter presses the focused push button or the default one, Esc
// sends IDCANCEL, and a mnemonic letter acts on its control: with Alt
// always, without Alt while the focus is on a control that takes no
// characters. Every other message goes on to its window.
#include "platform/user/dialogs/dialog.h"
#include "platform/user/input/key_state.h"
#include "platform/user/text/mnemonic.h"

namespace {

LRESULT DialogCodeOf(HWND control, const MSG *message)
{
    if (control == nullptr) return 0;
    return SendMessageA(control, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message));
}

void Command(HWND dialog, int id, HWND control)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

bool IsPushButton(LRESULT code)
{
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

void PressEnter(HWND dialog, HWND focus, LRESULT code)
{
    if (focus != nullptr && IsPushButton(code) && IsWindowEnabled(focus)) {
        Command(dialog, GetDlgCtrlID(focus), focus);
        return;
    }
    LRESULT defaultId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    int id = HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : IDOK;
    HWND button = GetDlgItem(dialog, id);
    // A disabled default button does nothing.
    if (button != nullptr && !IsWindowEnabled(button)) return;
    Command(dialog, id, button);
}

bool HasMnemonic(HWND control, char typed)
{
    LRESULT code = SendMessageA(control, WM_GETDLGCODE, 0, 0);
    if (!(code & (DLGC_STATIC | DLGC_BUTTON))) return false;
    if ((code & DLGC_STATIC) && (GetWindowLongA(control, GWL_STYLE) & SS_NOPREFIX)) return false;
    char text[256];
    GetWindowTextA(control, text, sizeof text);
    return IsMnemonicOf(text, typed);
}

// A label hands the focus to the control that follows it in tab order; a
// push button is pressed; any other button takes the focus and is clicked.
bool ActOnMnemonic(HWND dialog, char typed)
{
    for (HWND control : DialogControls(dialog)) {
        if (!IsWindowVisible(control) || !HasMnemonic(control, typed)) continue;
        LRESULT code = SendMessageA(control, WM_GETDLGCODE, 0, 0);
        if (code & DLGC_STATIC) {
            HWND next = GetNextDlgTabItem(dialog, control, FALSE);
            if (next != nullptr) FocusDialogControl(next);
        } else if (IsWindowEnabled(control)) {
            if (!IsPushButton(code)) SetFocus(control);
            SendMessageA(control, BM_CLICK, 0, 0);
        }
        return true;
    }
    return false;
}

bool KeyDown(HWND dialog, const MSG *message)
{
    HWND focus = GetFocus();
    LRESULT code = DialogCodeOf(focus, message);
    if (code & DLGC_WANTMESSAGE) return false;
    switch (message->wParam) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB) return false;
        HWND next = GetNextDlgTabItem(dialog, focus, ShiftHeld());
        if (next != nullptr) FocusDialogControl(next);
        return true;
    }
    case VK_RETURN:
        PressEnter(dialog, focus, code);
        return true;
    case VK_ESCAPE:
        Command(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
        return true;
    default:
        return false;
    }
}

}  // namespace

BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG message)
{
    if (message == nullptr || dialog == nullptr) return FALSE;
    if (message->hwnd != dialog && !IsChild(dialog, message->hwnd)) return FALSE;
    bool handled = false;
    switch (message->message) {
    case WM_KEYDOWN:
        handled = KeyDown(dialog, message);
        break;
    case WM_SYSCHAR:
        handled = ActOnMnemonic(dialog, static_cast<char>(message->wParam));
        break;
    case WM_CHAR: {
        LRESULT code = DialogCodeOf(GetFocus(), message);
        handled = !(code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) &&
                  ActOnMnemonic(dialog, static_cast<char>(message->wParam));
        break;
    }
    default:
        break;
    }
    if (!handled) {
        TranslateMessage(message);
        DispatchMessageA(message);
    }
    return TRUE;
}
