#include "platform/user/controls/edit_menu.h"

namespace {

struct Entry {
    const char *text;  // null for a separator
    UINT message;
    bool enabled;
};

}  // namespace

UINT TrackEditMenu(HWND edit, const EditMenuState &state, POINT screen)
{
    const bool canChange = !state.readOnly;
    // The items' ids are the messages they send, as in the Windows control.
    const Entry entries[] = {
        {"&Undo", WM_UNDO, canChange && state.canUndo},
        {nullptr, 0, false},
        {"Cu&t", WM_CUT, canChange && state.hasSelection},
        {"&Copy", WM_COPY, state.hasSelection},
        {"&Paste", WM_PASTE, canChange && state.canPaste},
        {"&Delete", WM_CLEAR, canChange && state.hasSelection},
        {nullptr, 0, false},
        {"Select &All", EM_SETSEL, state.canSelectAll},
    };
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) return 0;
    for (const Entry &entry : entries) {
        if (entry.text == nullptr)
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuA(menu, MF_STRING | (entry.enabled ? MF_ENABLED : MF_GRAYED), entry.message,
                        entry.text);
    }
    UINT chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
        screen.x, screen.y, 0, edit, nullptr));
    DestroyMenu(menu);
    return chosen;
}
