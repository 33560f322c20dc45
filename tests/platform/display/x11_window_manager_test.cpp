// What a window manager does to the program's windows, on a real X server
// with openbox, with mutter (GNOME's, which prevents focus stealing) and
// with xfwm4 (Xfce's, which keeps windows off its panels): a top panel that
// pushes the window down, a window the user moves, and the keyboard coming
// back to the owner when a dialog closes after the user went to another
// program and back. The layer runs in this process on the X11 display; the
// user acts through xdotool and a connection of its own.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/user/windows/window.h"
#include "platform/win32.h"
#include "tests/platform/display/x11_display_test.h"
#include "tests/platform/display/x11_user.h"

namespace {

struct WindowManager {
    const char *name;  // the case's name
    const char *program;
    std::vector<std::string> command;
    bool keepsPanelsFree;  // moves windows out of a panel's strip
};

// Openbox leaves a window where the program asked, on a panel or not.
void PrintTo(const WindowManager &windowManager, std::ostream *out) { *out << windowManager.name; }

const WindowManager kWindowManagers[] = {
    {"Openbox", "openbox", {"openbox"}, false},
    {"Mutter", "mutter", {"dbus-run-session", "--", "mutter", "--x11", "--replace"}, true},
    {"Xfwm4", "xfwm4", {"dbus-run-session", "--", "xfwm4", "--replace"}, true},
};

constexpr const char *kOwnerClass = "PlacedOwner";
constexpr int kAskedLeft = 212, kAskedTop = 20, kWidth = 600, kHeight = 50;
constexpr int kPanelHeight = 32;

// What the owner window's procedure was told, in order.
struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    RECT rectThen;  // GetWindowRect while the message was handled
};
std::vector<Heard> heard;

LRESULT CALLBACK OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_WINDOWPOSCHANGED || message == WM_MOVE || message == WM_LBUTTONUP ||
        message == WM_CHAR) {
        Heard entry{message, wParam, lParam, {}};
        GetWindowRect(window, &entry.rectThen);
        heard.push_back(entry);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class X11WindowManager : public X11DisplayTest,
                         public ::testing::WithParamInterface<WindowManager> {
protected:
    void SetUp() override
    {
        X11DisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!ProgramInstalled("xdotool")) GTEST_SKIP() << "xdotool is not installed";
        if (!ProgramInstalled(GetParam().program))
            GTEST_SKIP() << GetParam().program << " is not installed";
        ASSERT_TRUE(server.StartWindowManager(GetParam().command));
        display::Install(backend.get());
        heard.clear();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = OwnerProcedure;
        windowClass.lpszClassName = kOwnerClass;
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        RegisterClassA(&windowClass);
    }

    void TearDown() override
    {
        if (owner != nullptr) DestroyWindow(owner);
        UnregisterClassA(kOwnerClass, nullptr);
        display::Install(nullptr);
        X11DisplayTest::TearDown();
    }

    // The tagline window's like: top-most, bordered, where the program puts it.
    void ShowOwner()
    {
        owner = CreateWindowExA(WS_EX_TOPMOST, kOwnerClass, "Jestomat", WS_POPUP | WS_BORDER, 0, 0,
                                0, 0, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        SetWindowPos(owner, HWND_TOPMOST, kAskedLeft, kAskedTop, kWidth, kHeight, 0);
        ShowWindow(owner, SW_SHOW);
        UpdateWindow(owner);
        ownerWindow = LookUpWindow(owner)->native;
    }

    // Serves the layer's messages until the check holds, five seconds at most
    // (or `looks` looks of 20 ms).
    bool Serve(const std::function<bool()> &check, int looks = 250)
    {
        for (int attempt = 0; attempt < looks; ++attempt) {
            XSync(other, False);
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            if (check()) return true;
            Nap(20);
        }
        return false;
    }

    RECT OwnerRect()
    {
        RECT rect{};
        GetWindowRect(owner, &rect);
        return rect;
    }

    // Where the server shows the owner.
    POINT OnServer()
    {
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(other, ownerWindow, DefaultRootWindow(other), 0, 0, &x, &y, &child);
        return POINT{x, y};
    }

    // A dock along the top of the screen that keeps kPanelHeight pixels for
    // itself, as GNOME's, KDE's and Xfce's panels do.
    void ShowTopPanel()
    {
        Window panel = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1024,
                                           kPanelHeight, 0, 0, 0x336699);
        Atom dock = XInternAtom(other, "_NET_WM_WINDOW_TYPE_DOCK", False);
        XChangeProperty(other, panel, XInternAtom(other, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<unsigned char *>(&dock), 1);
        long strut[12] = {0, 0, kPanelHeight, 0, 0, 0, 0, 0, 0, 1023, 0, 0};
        XChangeProperty(other, panel, XInternAtom(other, "_NET_WM_STRUT_PARTIAL", False),
                        XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char *>(strut),
                        12);
        XChangeProperty(other, panel, XInternAtom(other, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<unsigned char *>(strut), 4);
        XMapWindow(other, panel);
        XSync(other, False);
    }

    // Clicks the screen point with the left button and serves the layer
    // until the owner hears the release; its client coordinates, or
    // (-1, -1) when the click was lost. Mutter now and then takes the first
    // click on a window it has just placed for itself, so a click is tried
    // three times; a window that is not where the layer believes it is
    // loses every one.
    POINT ClickOwnerAt(int x, int y)
    {
        POINT at{-1, -1};
        for (int click = 0; click < 3 && at.x == -1; ++click) {
            heard.clear();
            Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
            Serve(
                [&] {
                    for (const Heard &entry : heard) {
                        if (entry.message == WM_LBUTTONUP)
                            at = POINT{static_cast<SHORT>(LOWORD(entry.lParam)),
                                       static_cast<SHORT>(HIWORD(entry.lParam))};
                    }
                    return at.x != -1;
                },
                50);
        }
        return at;
    }

    HWND owner = nullptr;
    Window ownerWindow = 0;
};

TEST_P(X11WindowManager, TopPanelPushesTheWindowDownAndClicksFindItThere)
{
    ShowTopPanel();
    ShowOwner();
    const int expectedTop = GetParam().keepsPanelsFree ? kPanelHeight : kAskedTop;
    ASSERT_TRUE(Serve([&] {
        return OwnerRect().top == expectedTop && OnServer().y == expectedTop;
    })) << "top "
        << OwnerRect().top << ", on the server " << OnServer().y;
    const RECT rect = OwnerRect();
    EXPECT_EQ(rect.left, kAskedLeft);
    EXPECT_EQ(rect.bottom - rect.top, kHeight);
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    EXPECT_EQ(origin.y, expectedTop + 1);
    // Near the bottom of the place given: below the asked-for rectangle
    // where a window manager keeps panels free.
    const POINT clicked = ClickOwnerAt(kAskedLeft + 300, expectedTop + 45);
    EXPECT_EQ(clicked.x, 299);
    EXPECT_EQ(clicked.y, 44);
}

TEST_P(X11WindowManager, WindowMovedByTheUserTakesClicksAtItsNewPlace)
{
    ShowOwner();
    ASSERT_TRUE(Serve([&] { return OnServer().y == kAskedTop && !heard.empty(); }));
    heard.clear();
    Xdotool("windowmove " + std::to_string(ownerWindow) + " 100 300");
    ASSERT_TRUE(Serve([&] { return OwnerRect().top == 300; })) << "top " << OwnerRect().top;
    EXPECT_EQ(OwnerRect().left, 100);
    EXPECT_EQ(OwnerRect().right, 700);
    EXPECT_EQ(OwnerRect().bottom, 350);
    // As after a move by the user on Windows: WM_WINDOWPOSCHANGED with the
    // new place, then WM_MOVE with the client area's new corner.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0].message, static_cast<UINT>(WM_WINDOWPOSCHANGED));
    EXPECT_EQ(heard[1].message, static_cast<UINT>(WM_MOVE));
    EXPECT_EQ(heard[1].lParam, MAKELPARAM(101, 301));
    EXPECT_EQ(heard[1].rectThen.top, 300);

    const POINT clicked = ClickOwnerAt(100 + 300, 300 + 45);
    EXPECT_EQ(clicked.x, 299);
    EXPECT_EQ(clicked.y, 44);
}

// The Add dialog over the owner; the user goes to another program, comes
// back by clicking the owner (the dialog takes the keyboard), closes the
// dialog with Esc and types a key, which must reach the owner.
class X11DialogClosed : public X11WindowManager {
protected:
    // Another program's window, which takes the focus when clicked.
    Window ShowOtherProgram()
    {
        Window window = XCreateSimpleWindow(other, DefaultRootWindow(other), 300, 400, 400, 200, 0,
                                            0, 0xFFFFFF);
        XWMHints hints{};
        hints.flags = InputHint;
        hints.input = True;
        XSetWMHints(other, window, &hints);
        XSizeHints placement{};
        placement.flags = USPosition | USSize;
        placement.x = 300;
        placement.y = 400;
        placement.width = 400;
        placement.height = 200;
        XSetWMNormalHints(other, window, &placement);
        XStoreName(other, window, "Other program");
        XMapWindow(other, window);
        XSync(other, False);
        return window;
    }
};

TEST_P(X11DialogClosed, KeyAfterEscReachesTheOwner)
{
    ShowOwner();
    const Window otherProgram = ShowOtherProgram();
    ASSERT_TRUE(
        Serve([&] { return FocusOf(other) == ownerWindow || FocusOf(other) == otherProgram; }));
    int steps = 0;
    const INT_PTR result =
        RunAddDialogWhile(server.Name(), owner, [&](Display *own, Window dialog) {
            if (!AwaitFocus(own, dialog)) return;
            ++steps;
            Xdotool("mousemove 500 500 click 1");
            if (!AwaitFocus(own, otherProgram)) return;
            ++steps;
            Xdotool("mousemove 750 40 click 1");
            if (!AwaitFocus(own, dialog)) return;
            ++steps;
            Xdotool("key Escape");
        });
    EXPECT_EQ(steps, 3) << "the other program or the dialog never got the focus";
    EXPECT_EQ(result, IDCANCEL);

    // The owner has the keyboard again, on the server as in the layer, and
    // keeps it: a window manager may move the focus more than once after
    // the dialog goes.
    int settled = 0;
    EXPECT_TRUE(Serve([&] {
        settled = FocusOf(other) == ownerWindow && GetActiveWindow() == owner ? settled + 1 : 0;
        return settled == 15;
    })) << "the focus went to "
        << FocusOf(other);
    heard.clear();
    Xdotool("key a");
    EXPECT_TRUE(Serve([&] {
        for (const Heard &entry : heard) {
            if (entry.message == WM_CHAR && entry.wParam == 'a') return true;
        }
        return false;
    })) << "the key after Esc never reached the owner";
}

std::string NameOf(const ::testing::TestParamInfo<WindowManager> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(WindowManagers, X11WindowManager, ::testing::ValuesIn(kWindowManagers),
                         NameOf);
INSTANTIATE_TEST_SUITE_P(WindowManagers, X11DialogClosed, ::testing::ValuesIn(kWindowManagers),
                         NameOf);

}  // namespace
