/*
 * Carries out the context menu's choices by running dialogs and changing the store.
 * CarryOutCommand picks the handler by id, and each handler returns once its dialog or message box
 * is closed. Adding and deleting also adjust the Delete item, while a confirmed delay is saved at
 * once.
 */
#include "app/commands.h"

#include <cstdlib>

#include "app/about_dialog.h"
#include "app/add_line_dialog.h"
#include "app/delay_dialog.h"
#include "app/program_state.h"
#include "res/resource.h"
#include "settings/delay_setting.h"
#include "store/tagline_store.h"

namespace {

void AddTaglineCommand(HWND window)
{
    AddResult = static_cast<char *>(std::malloc(kAddTextSize));
    // Without room for the result, the user is told at once rather than after
    // typing a tagline that cannot be taken.
    if (AddResult == nullptr) {
        MessageBoxA(window, "Can't add tagline", ProgramName, MB_ICONWARNING);
    } else if (DialogBoxParamA(AppInstance, "AddLineDialog", window, AddLineDialogProc, 0) ==
               IDOK) {
        if (Taglines.AddTagline(AddResult))
            UpdateDeleteItem();
        else
            MessageBoxA(window, "Can't add tagline", ProgramName, MB_ICONWARNING);
    }
    // Reached on every path: free accepts the null of a failed allocation, and after a cancelled
    // dialog the buffer is dropped unread.
    std::free(AddResult);
    AddResult = nullptr;
}

void DeleteTaglineCommand(HWND window)
{
    if (MessageBoxA(window, "Are you sure you want to delete this wonderful tagline?!!!",
                    ProgramName, MB_ICONQUESTION | MB_YESNO) == IDYES) {
        Taglines.DeleteCurrent();
        // Grayed without asking UpdateDeleteItem: the tagline on display is now deleted, however
        // many others remain.
        EnableMenuItem(ContextMenu, IDM_DELETE, MF_BYCOMMAND | MF_GRAYED);
    } else {
        MessageBoxA(window, "Good call.", "Whew!", MB_OK);
    }
}

void ChangeDelayCommand(HWND window)
{
    // Any result but IDOK, including the -1 of a dialog that fails to open, saves nothing.
    if (DialogBoxParamA(AppInstance, "DelayDialog", window, DelayDialogProc, 0) == IDOK)
        SaveDelaySetting();
}

void AboutCommand(HWND window)
{
    DialogBoxParamA(AppInstance, "AboutDialog", window, AboutDialogProc, 0);
}

}  // namespace

void UpdateDeleteItem()
{
    // With a current tagline, a Count of 1 grays the item and a Count of 2 enables it.
    const bool applies = Taglines.Current != TaglineStore::NoCurrentTagline && Taglines.Count > 1;
    EnableMenuItem(ContextMenu, IDM_DELETE, MF_BYCOMMAND | (applies ? MF_ENABLED : MF_GRAYED));
}

void CarryOutCommand(HWND window, WPARAM command)
{
    switch (command) {
    case IDM_ADD:
        AddTaglineCommand(window);
        break;
    case IDM_DELETE:
        DeleteTaglineCommand(window);
        break;
    case IDM_DELAY:
        ChangeDelayCommand(window);
        break;
    case IDM_ABOUT:
        AboutCommand(window);
        break;
    default:
        break;
    }
}
