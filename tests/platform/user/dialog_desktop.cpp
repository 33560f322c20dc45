/*
 * Runs a named dialog modally while scripted steps play the user. RunDialog queues the steps and
 * blocks in DialogBoxParamA; Procedure notes the handle on WM_INITDIALOG, and the steps reach the
 * dialog and its controls through it. The hooks and records are static because a dialog procedure
 * has no fixture object, so SetUp resets them for each test.
 */
#include "tests/platform/user/dialog_desktop.h"

std::vector<WPARAM> DialogDesktop::commands;
INT_PTR DialogDesktop::initResult = TRUE;
std::function<void(HWND)> DialogDesktop::onInit;
std::function<void(HWND, WPARAM)> DialogDesktop::onCommand;

namespace {

// Kept after the dialog ends, so a test can check that the handle is no longer a window.
HWND openDialog = nullptr;

}  // namespace

void DialogDesktop::SetUp()
{
    HeadlessDesktop::SetUp();
    commands.clear();
    initResult = TRUE;
    onInit = nullptr;
    onCommand = nullptr;
    openDialog = nullptr;
}

INT_PTR CALLBACK DialogDesktop::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        openDialog = dialog;
        // Runs after the handle is stored, so the hook may already use Dialog() and Control().
        if (onInit) onInit(dialog);
        return initResult;
    case WM_COMMAND:
        if (HIWORD(wParam) != EN_SETFOCUS && HIWORD(wParam) != EN_KILLFOCUS)
            commands.push_back(wParam);
        if (onCommand) onCommand(dialog, wParam);
        if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, static_cast<INT_PTR>(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR DialogDesktop::RunDialog(const char *name, HWND owner,
                                 std::vector<std::function<void()>> steps)
{
    Script(std::move(steps));
    INT_PTR result = DialogBoxParamA(nullptr, name, owner, Procedure, 0);
    // Drops steps not reached; they may refer to locals of a test that is over.
    screen.OnIdle(nullptr);
    return result;
}

HWND DialogDesktop::Dialog() { return openDialog; }

HWND DialogDesktop::Control(int id) { return GetDlgItem(openDialog, id); }

int DialogDesktop::FocusedId() { return GetFocus() != nullptr ? GetDlgCtrlID(GetFocus()) : 0; }

std::string DialogDesktop::TextOf(int id)
{
    char text[128] = "";
    GetDlgItemTextA(openDialog, id, text, sizeof text);
    return text;
}
