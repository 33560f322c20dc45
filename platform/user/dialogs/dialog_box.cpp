// DialogBoxParamA and EndDialog: a dialog made from its template, run
// modally over its disabled owner until EndDialog, then destroyed.
#include "platform/res/dialog_template.h"
#include "platform/user/controls/control_classes.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/dialogs/dialog_units.h"
#include "platform/user/messages/modal_loop.h"
#include "platform/user/windows/window.h"

namespace {

LPCSTR ControlClassName(const StringOrOrdinal &windowClass)
{
    if (!windowClass.isOrdinal) return windowClass.text.c_str();
    switch (windowClass.ordinal) {
    case kButtonClass:
        return kButtonClassName;
    case kEditClass:
        return kEditClassName;
    case kStaticClass:
        return kStaticClassName;
    default:
        return nullptr;  // no control of that kind in this layer
    }
}

RECT PixelsOf(int16_t x, int16_t y, int16_t cx, int16_t cy, DialogBaseUnits base)
{
    // Position and size, each converted on its own as Windows does.
    return DialogUnitsToPixels(RECT{x, y, cx, cy}, base);
}

bool CreateControls(HWND dialog, const DialogTemplate &dialogTemplate, HINSTANCE instance,
                    HFONT font, DialogBaseUnits base)
{
    for (const DialogItemTemplate &item : dialogTemplate.items) {
        LPCSTR className = ControlClassName(item.windowClass);
        RECT place = PixelsOf(item.x, item.y, item.cx, item.cy, base);
        const char *text = item.text.isOrdinal ? "" : item.text.text.c_str();
        HWND control =
            className == nullptr
                ? nullptr
                : CreateWindowExA(item.extendedStyle, className, text, item.style, place.left,
                                  place.top, place.right, place.bottom, dialog,
                                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)),
                                  instance, nullptr);
        if (control == nullptr) return false;
        if (font != nullptr)
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // A BS_DEFPUSHBUTTON of the template is the dialog's default button.
        if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            SendMessageA(dialog, DM_SETDEFID, item.id, 0);
    }
    return true;
}

// Makes the dialog, its controls and its WM_INITDIALOG; the window, or
// null when something of it could not be made.
HWND CreateDialogWindow(const DialogTemplate &dialogTemplate, HINSTANCE instance, HWND owner,
                        DialogState *state, LPARAM initParam)
{
    DialogBaseUnits base = DialogFontBaseUnits();
    RECT client =
        PixelsOf(dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx, dialogTemplate.cy, base);
    DWORD style = dialogTemplate.style & ~static_cast<DWORD>(WS_VISIBLE);
    DWORD exStyle = dialogTemplate.extendedStyle;
    if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    // A window stays above its owner: the dialog of a top-most window is
    // top-most too.
    if (owner != nullptr && (GetWindowLongA(owner, GWL_EXSTYLE) & WS_EX_TOPMOST))
        exStyle |= WS_EX_TOPMOST;
    RECT frame{0, 0, client.right, client.bottom};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    // The template places the client area, from the owner's client area
    // unless DS_ABSALIGN says from the screen.
    POINT origin{client.left, client.top};
    if (owner != nullptr && !(style & DS_ABSALIGN)) ClientToScreen(owner, &origin);

    LPCSTR className =
        dialogTemplate.windowClass.isOrdinal || dialogTemplate.windowClass.text.empty()
            ? DialogClassName()
            : dialogTemplate.windowClass.text.c_str();
    ExpectDialogState(state);
    HWND dialog =
        CreateWindowExA(exStyle, className, dialogTemplate.caption.c_str(), style,
                        origin.x + frame.left, origin.y + frame.top, frame.right - frame.left,
                        frame.bottom - frame.top, owner, nullptr, instance, nullptr);
    ExpectDialogState(nullptr);
    if (dialog == nullptr) return nullptr;
    HFONT font =
        dialogTemplate.hasFont ? static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)) : nullptr;
    if (font != nullptr) SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (!CreateControls(dialog, dialogTemplate, instance, font, base)) {
        DestroyWindow(dialog);
        return nullptr;
    }
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    LRESULT focusFirst =
        SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    if (!IsWindow(dialog)) return nullptr;
    // The focus goes to the first tab stop as the dialog is shown and
    // activated; an edit field shows its text selected.
    first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (focusFirst != 0 && first != nullptr) {
        state->lastFocus = first;
        if (SendMessageA(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
            SendMessageA(first, EM_SETSEL, 0, -1);
    } else if (IsChild(dialog, GetFocus())) {
        state->lastFocus = GetFocus();
    }
    return dialog;
}

// Serves the whole queue until the dialog is ended; false when a WM_QUIT
// ended the loop (it has been posted again for the loop outside).
bool RunModalLoop(HWND dialog, DialogState *state)
{
    MSG message;
    while (!state->ended && IsWindow(dialog)) {
        if (IsChild(dialog, GetFocus())) state->lastFocus = GetFocus();
        if (!NextModalMessage(&message)) return false;
        if (!IsDialogMessageA(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return true;
}

}  // namespace

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner,
                               DLGPROC procedure, LPARAM initParam)
{
    // An owner that is no window makes the call fail with 0, as documented,
    // rather than with the -1 of other failures.
    if (owner != nullptr && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    DialogTemplate dialogTemplate;
    if (!IsProgramModule(instance) || !LoadDialogTemplate(templateName, &dialogTemplate)) return -1;
    if (DialogClassName() == nullptr) return -1;
    RegisterControlClasses();
    WindowObject *ownerWindow = LookUpWindow(owner);
    HWND ownerTop = ownerWindow != nullptr ? TopLevelOf(ownerWindow)->handle : nullptr;

    DialogState state;
    state.procedure = procedure;
    state.instance = instance;
    HWND dialog = CreateDialogWindow(dialogTemplate, instance, ownerTop, &state, initParam);
    if (dialog == nullptr) return -1;

    bool ownerDisabledHere = false;
    if (!state.ended) {
        ownerDisabledHere = ownerTop != nullptr && IsWindowEnabled(ownerTop);
        if (ownerDisabledHere) EnableWindow(ownerTop, FALSE);
        ShowWindow(dialog, SW_SHOW);
        // Ended by WM_QUIT: no answer was given.
        if (!RunModalLoop(dialog, &state)) state.result = 0;
    }
    // The owner is enabled again first, so that it takes the activation
    // back when the dialog goes.
    if (ownerDisabledHere && IsWindow(ownerTop)) EnableWindow(ownerTop, TRUE);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return state.result;
}

BOOL WINAPI EndDialog(HWND dialog, INT_PTR result)
{
    DialogState *state = DialogStateOf(dialog);
    if (state == nullptr) return FALSE;
    state->ended = true;
    state->result = result;
    return TRUE;
}
