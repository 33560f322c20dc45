// A fixture for dialog tests: the headless desktop, an owner window where
// the tagline window would be, and a dialog procedure that records what it
// gets and ends the dialog on IDOK and IDCANCEL with that id.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/user/headless_desktop.h"

class DialogDesktop : public HeadlessDesktop {
protected:
    void SetUp() override;

    // Runs the named dialog over `owner` with the recording procedure while
    // the steps act as the user.
    INT_PTR RunDialog(const char *name, HWND owner, std::vector<std::function<void()>> steps);

    // The open dialog, its control of an id, and the focused control's id.
    static HWND Dialog();
    static HWND Control(int id);
    static int FocusedId();
    static std::string TextOf(int id);

    // The wParam of every WM_COMMAND the dialog procedure got, but for the
    // edit field's focus notifications.
    static std::vector<WPARAM> commands;
    // What WM_INITDIALOG returns.
    static INT_PTR initResult;
    // Called for WM_INITDIALOG after it has been recorded.
    static std::function<void(HWND)> onInit;
    // Called for every WM_COMMAND after it has been recorded.
    static std::function<void(HWND, WPARAM)> onCommand;

private:
    static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};
