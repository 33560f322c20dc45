// Dialogs belong to their owner on a real X server: the properties a window
// manager reads, checked from a second connection, and a click on the
// disabled owner followed by Enter, with a window manager and with a
// stand-in for one that hands the owner the focus.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "platform/user/windows/window.h"
#include "platform/win32.h"
#include "tests/platform/display/x11_display_test.h"
#include "tests/platform/display/x11_user.h"

namespace {

using display::NativeWindow;
using display::WindowKind;

bool StartOpenbox(PrivateXServer &server)
{
    return ProgramInstalled("openbox") && server.StartWindowManager({"openbox"});
}

class X11Owner : public X11DisplayTest {
protected:
    bool HasAtom(const std::vector<long> &atoms, const char *name)
    {
        const long atom = static_cast<long>(XInternAtom(other, name, False));
        return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
    }
};

TEST_F(X11Owner, DialogNamesItsOwnerAndIsModalOnlyWhileTheOwnerIsDisabled)
{
    if (!StartOpenbox(server)) GTEST_SKIP() << "openbox is not installed or did not start";
    NativeWindow owner = backend->Create(WindowKind::Normal, 212, 20, 600, 50, "Jestomat");
    backend->Show(owner, true, false);
    NativeWindow dialog = backend->Create(WindowKind::Dialog, 230, 60, 300, 100, "Add Tagline");
    backend->SetOwner(dialog, owner, true);
    backend->Show(dialog, true, true);

    // Read once the window manager manages the dialog (it has set WM_STATE).
    EXPECT_TRUE(Eventually([&] {
        std::vector<long> states = Property(dialog, "_NET_WM_STATE");
        return !Property(dialog, "WM_STATE").empty() &&
               Property(dialog, "WM_TRANSIENT_FOR") ==
                   std::vector<long>{static_cast<long>(owner)} &&
               HasAtom(states, "_NET_WM_STATE_MODAL") &&
               HasAtom(states, "_NET_WM_STATE_SKIP_TASKBAR") &&
               HasAtom(states, "_NET_WM_STATE_ABOVE");
    }));
    EXPECT_EQ(Property(dialog, "_NET_WM_WINDOW_TYPE"),
              std::vector<long>{
                  static_cast<long>(XInternAtom(other, "_NET_WM_WINDOW_TYPE_DIALOG", False))});

    // The owner enabled again: the window manager is asked to drop the
    // modal state of the mapped dialog.
    backend->SetOwner(dialog, owner, false);
    EXPECT_TRUE(Eventually([&] {
        std::vector<long> states = Property(dialog, "_NET_WM_STATE");
        return !HasAtom(states, "_NET_WM_STATE_MODAL") &&
               HasAtom(states, "_NET_WM_STATE_SKIP_TASKBAR");
    }));

    std::vector<long> ownerStates = Property(owner, "_NET_WM_STATE");
    EXPECT_TRUE(Property(owner, "WM_TRANSIENT_FOR").empty());
    EXPECT_TRUE(Property(owner, "_NET_WM_WINDOW_TYPE").empty());
    EXPECT_FALSE(HasAtom(ownerStates, "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_FALSE(HasAtom(ownerStates, "_NET_WM_STATE_MODAL"));
}

// The window manager runs the program's "AddLineDialog" over a top-most
// owner on the X11 display, while a user on another connection acts.
class X11DialogOwner : public X11DisplayTest {
protected:
    static constexpr const char *kOwnerClass = "DialogOwner";
    // A point of the owner window that the dialog over it leaves free.
    static constexpr int kOwnerX = 750, kOwnerY = 40;

    void SetUp() override
    {
        X11DisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!ProgramInstalled("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        display::Install(backend.get());
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.lpszClassName = kOwnerClass;
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        owner = CreateWindowExA(WS_EX_TOPMOST, kOwnerClass, "Jestomat", WS_POPUP | WS_BORDER, 212,
                                20, 600, 50, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        ShowWindow(owner, SW_SHOW);
        UpdateWindow(owner);
    }

    void TearDown() override
    {
        if (owner != nullptr) DestroyWindow(owner);
        display::Install(nullptr);
        X11DisplayTest::TearDown();
    }

    // Runs the dialog while a user clicks the owner beside the dialog and
    // presses Enter. With `handOwnerTheFocus` the user's connection moves the
    // focus to the owner after the click, as a window manager that knows
    // nothing of modal dialogs does.
    INT_PTR RunDialogClickingTheOwner(bool handOwnerTheFocus)
    {
        const Window ownerWindow = LookUpWindow(owner)->native;
        return RunAddDialogWhile(server.Name(), owner, [&](Display *own, Window dialog) {
            ClickOwnerThenPressEnter(own, dialog, ownerWindow, handOwnerTheFocus);
        });
    }

    static void ClickOwnerThenPressEnter(Display *own, Window dialog, Window owner,
                                         bool handOwnerTheFocus)
    {
        focusBack = false;
        if (!AwaitFocus(own, dialog)) return;
        Xdotool("mousemove " + std::to_string(kOwnerX) + " " + std::to_string(kOwnerY) +
                " click 1");
        if (handOwnerTheFocus) {
            XSetInputFocus(own, owner, RevertToParent, CurrentTime);
            XSync(own, False);
        }
        focusBack = AwaitFocus(own, dialog);
        Xdotool("key Return");
    }

    HWND owner = nullptr;
    static std::atomic<bool> focusBack;  // the dialog had the focus back before Enter
};

std::atomic<bool> X11DialogOwner::focusBack{false};

TEST_F(X11DialogOwner, ClickOnTheOwnerUnderAWindowManagerLeavesEnterWithTheDialog)
{
    if (!StartOpenbox(server)) GTEST_SKIP() << "openbox is not installed or did not start";
    EXPECT_EQ(RunDialogClickingTheOwner(false), IDOK);
    EXPECT_TRUE(focusBack);
}

TEST_F(X11DialogOwner, FocusHandedToTheDisabledOwnerComesBackToTheDialog)
{
    EXPECT_EQ(RunDialogClickingTheOwner(true), IDOK);
    EXPECT_TRUE(focusBack);
}

}  // namespace
