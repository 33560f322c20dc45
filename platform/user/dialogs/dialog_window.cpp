// The standard dialog class: its window procedure calls the dialog's
// DLGPROC and falls back to DefDlgProcA, which ends the dialog with
// IDCANCEL on WM_CLOSE, keeps the focus on a control and answers the
// default button's id.
#include <map>

#include "platform/user/dialogs/dialog.h"
#include "platform/user/windows/window_class.h"

namespace {

constexpr const char *kDialogClass = "#32770";

std::map<HWND, DialogState *> &States()
{
    static auto &states = *new std::map<HWND, DialogState *>;
    return states;
}

DialogState *expected = nullptr;

bool IsControlOf(HWND dialog, HWND control)
{
    return control != nullptr && IsChild(dialog, control);
}

bool IsControlColor(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The DLGPROC's answer is the result of WM_INITDIALOG (whether to focus the
// first tab stop) and, when not zero, the brush of a WM_CTLCOLOR* message;
// for everything else it says whether the message was handled.
LRESULT CallDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogState *state = DialogStateOf(dialog);
    if (state != nullptr && state->procedure != nullptr) {
        INT_PTR handled = state->procedure(dialog, message, wParam, lParam);
        if (message == WM_INITDIALOG) return handled;
        if (handled != 0) return IsControlColor(message) ? handled : 0;
    }
    return DefDlgProcA(dialog, message, wParam, lParam);
}

LRESULT CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (expected != nullptr && DialogStateOf(dialog) == nullptr) {
        States()[dialog] = expected;
        expected = nullptr;
    }
    LRESULT result = CallDialogProcedure(dialog, message, wParam, lParam);
    if (message == WM_NCDESTROY) States().erase(dialog);
    return result;
}

// The focus goes back to the control that had it, else to the first tab
// stop; false when the dialog has no control to take it.
bool RestoreFocus(HWND dialog, DialogState *state)
{
    HWND target = state->lastFocus;
    if (!IsControlOf(dialog, target) || !IsWindowEnabled(target) || !IsWindowVisible(target))
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target == nullptr) return false;
    SetFocus(target);
    return true;
}

}  // namespace

LPCSTR DialogClassName()
{
    static const bool registered = [] {
        WindowClass dialogClass;
        dialogClass.name = kDialogClass;
        dialogClass.procedure = DialogProcedure;
        dialogClass.background = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_3DFACE + 1));
        dialogClass.nativeKind = display::WindowKind::Dialog;
        return RegisterLayerClass(dialogClass) != nullptr;
    }();
    return registered ? kDialogClass : nullptr;
}

DialogState *DialogStateOf(HWND dialog)
{
    auto found = States().find(dialog);
    return found != States().end() ? found->second : nullptr;
}

void ExpectDialogState(DialogState *state) { expected = state; }

void FocusDialogControl(HWND control)
{
    SetFocus(control);
    if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageA(control, EM_SETSEL, 0, -1);
}

LRESULT WINAPI DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogState *state = DialogStateOf(dialog);
    if (state == nullptr) return DefWindowProcA(dialog, message, wParam, lParam);
    switch (message) {
    case WM_CLOSE:
        // As Esc: the dialog procedure decides what Cancel does.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (IsControlOf(dialog, GetFocus())) state->lastFocus = GetFocus();
        } else if (!RestoreFocus(dialog, state)) {
            SetFocus(dialog);
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus(dialog, state);
        return 0;
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case DM_GETDEFID:
        return MAKELONG(state->defaultId, DC_HASDEFID);
    case DM_SETDEFID:
        state->defaultId = static_cast<WORD>(wParam);
        return TRUE;
    case WM_NEXTDLGCTL: {
        HWND target = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                          : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
        if (target != nullptr) FocusDialogControl(target);
        return 0;
    }
    default:
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
}
