// GoogleTest comes before Xlib, whose macros (None) it would meet.
#include <gtest/gtest.h>

#include "tests/platform/display/x11_user.h"

#include <time.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/user/windows/window.h"
#include "tests/platform/display/x11_display_test.h"

namespace {

// The user's actions and the modal dialog run on two threads, and this atomic hands the dialog's
// native window from one to the other. RunAddDialogWhile clears it before the thread starts,
// EndingDialog sets it on WM_INITDIALOG, and the user's thread polls it; zero means that no dialog
// exists yet.
std::atomic<Window> dialogWindow{0};

INT_PTR CALLBACK EndingDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        dialogWindow = LookUpWindow(dialog)->native;
        return TRUE;
    }
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        EndDialog(dialog, static_cast<INT_PTR>(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void Nap(int ms)
{
    // tv_nsec must stay below a full second, so `ms` has to be under 1000.
    timespec wait{0, ms * 1000L * 1000L};
    nanosleep(&wait, nullptr);
}

void Xdotool(const std::string &arguments)
{
    const std::string command = "xdotool " + arguments;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

Window FocusOf(Display *display)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus;
}

bool AwaitFocus(Display *display, Window window)
{
    // 500 looks, 10 ms apart, make the five seconds.
    for (int look = 0; look < 500; ++look) {
        if (FocusOf(display) == window) return true;
        Nap();
    }
    return false;
}

INT_PTR RunAddDialogWhile(const std::string &displayName, HWND owner,
                          const std::function<void(Display *own, Window dialog)> &act)
{
    dialogWindow = 0;
    // Releases the user's thread from its waits, also when DialogBoxParamA returns without ever
    // having made a dialog.
    std::atomic<bool> ended{false};
    std::thread user([&] {
        Display *own = XOpenDisplay(displayName.c_str());
        if (own == nullptr) return;
        while (dialogWindow == 0 && !ended) Nap();
        if (!ended) {
            act(own, dialogWindow);
            for (int wait = 0; wait < 500 && !ended; ++wait) Nap();
            if (!ended) SendCloseRequest(own, dialogWindow);
            XFlush(own);
        }
        XCloseDisplay(own);
    });
    const INT_PTR result = DialogBoxParamA(nullptr, "AddLineDialog", owner, EndingDialog, 0);
    ended = true;
    // The thread's lambda holds this call's locals by reference, so it must finish before they go.
    user.join();
    return result;
}
