// The X11 display on an X server of the test's own, without a window
// manager and with one: names, placement, hints, pixels, focus and input,
// checked from a second connection as other programs would see them.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "platform/display/x11_backend.h"
#include "platform/win32.h"
#include "tests/platform/display/private_x_server.h"
#include "tests/platform/display/x11_display_test.h"
#include "tests/platform/display/x11_user.h"
#include "tests/support/case_name.h"

namespace {

using display::Event;
using display::EventKind;
using display::NativeWindow;
using display::WindowKind;

// Drives the display under test through backend and looks at the result through other, a separate
// connection, so a check passes only once the server itself has the change.
class X11Display : public X11DisplayTest {
protected:
    // Serves the backend until an event of that kind arrives, or gives up
    // after the given number of empty waits of 100 ms.
    bool AwaitEvent(EventKind kind, Event *event, int waits = 50)
    {
        // Each pass uses up a wait, also one that brings an event of another kind. Such an event
        // is dropped, so a test must await events in the order they arrive. The default of 50
        // gives up after about 5 s.
        while (waits-- > 0) {
            if (backend->NextEvent(event, 100) && event->kind == kind) return true;
        }
        return false;
    }

    std::string FetchedName(NativeWindow window)
    {
        char *name = nullptr;
        // The name belongs to Xlib, so it is copied before XFree. A window without a name gives an
        // empty string.
        if (!XFetchName(other, window, &name) || name == nullptr) return "";
        std::string fetched = name;
        XFree(name);
        return fetched;
    }

    std::string Utf8Name(NativeWindow window)
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        // The length counts 32-bit units, so 256 reads up to 1024 bytes. Xlib puts a zero byte
        // after the data it returns, which lets the bytes be read as a C string; a missing
        // property leaves data null.
        XGetWindowProperty(other, window, XInternAtom(other, "_NET_WM_NAME", False), 0, 256, False,
                           XInternAtom(other, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data);
        std::string name = data != nullptr ? reinterpret_cast<char *>(data) : "";
        if (data != nullptr) XFree(data);
        return name;
    }
};

TEST_F(X11Display, WindowIsNamedPlacedAndUndecorated)
{
    NativeWindow window =
        backend->Create(WindowKind::Normal, 212, 20, 600, 50, "Jestomat \xc3\xa9");
    backend->Show(window, true, true);
    Event event;
    // The server sends an expose only for a mapped window, so after this the second connection can
    // query it.
    ASSERT_TRUE(AwaitEvent(EventKind::Exposed, &event));

    // The two UTF-8 bytes c3 a9 must arrive here as the single Latin-1 byte e9, and unchanged in
    // _NET_WM_NAME below.
    EXPECT_EQ(FetchedName(window), "Jestomat \xe9");  // WM_NAME is Latin-1
    EXPECT_EQ(Utf8Name(window), "Jestomat \xc3\xa9");
    int x = 0, y = 0;
    Window child;
    // Translating the window's own origin gives its place on the screen whatever its parent is;
    // the x and y among a window's attributes are relative to the parent.
    XTranslateCoordinates(other, window, DefaultRootWindow(other), 0, 0, &x, &y, &child);
    EXPECT_EQ(x, 212);
    EXPECT_EQ(y, 20);
    XWindowAttributes attributes;
    XGetWindowAttributes(other, window, &attributes);
    EXPECT_EQ(attributes.width, 600);
    EXPECT_EQ(attributes.height, 50);
    EXPECT_FALSE(attributes.override_redirect);

    std::vector<long> motif = Property(window, "_MOTIF_WM_HINTS");
    // Asserted, not expected, because the next line indexes the third value, the decorations
    // field.
    ASSERT_GE(motif.size(), 3u);
    EXPECT_EQ(motif[2], 0);  // no decorations
    std::vector<long> state = Property(window, "_NET_WM_STATE");
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(static_cast<Atom>(state[0]), XInternAtom(other, "_NET_WM_STATE_ABOVE", False));

    // Focus changes some time after the request, so it is polled rather than read once.
    EXPECT_TRUE(Eventually([&] { return FocusOf(other) == window; }));
}

TEST_F(X11Display, WindowManagersLearnWhoRunsTheWindowAndItsIcon)
{
    // The window is never shown: a window manager reads these properties when the window is
    // mapped, so they must be there before.
    NativeWindow window = backend->Create(WindowKind::Normal, 212, 20, 600, 50, "Jestomat");
    const std::vector<uint32_t> icon(4 * 4, 0xFF804020);
    backend->SetIcon(window, 4, 4, icon.data());
    XSync(other, False);
    EXPECT_TRUE(
        Eventually([&] { return Property(window, "_NET_WM_PID") == std::vector<long>{getpid()}; }));
    char host[256] = {};
    // One byte less than the zeroed array is offered, so the name ends with a zero byte even if it
    // is cut.
    gethostname(host, sizeof host - 1);
    XTextProperty machine{};
    ASSERT_TRUE(XGetWMClientMachine(other, window, &machine));
    // The property's text is taken by its length, nitems, not up to a zero byte.
    EXPECT_EQ(std::string(reinterpret_cast<char *>(machine.value), machine.nitems), host);
    XFree(machine.value);
    const std::vector<long> protocols = Property(window, "WM_PROTOCOLS");
    // Only membership is checked; the order of the protocols does not matter.
    for (const char *protocol : {"WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING"}) {
        const long atom = static_cast<long>(XInternAtom(other, protocol, False));
        EXPECT_NE(std::find(protocols.begin(), protocols.end(), atom), protocols.end()) << protocol;
    }
    const std::vector<long> shown = Property(window, "_NET_WM_ICON");
    // The property is width, height, then one value per pixel: 2 + 16 = 18 for this icon.
    ASSERT_EQ(shown.size(), 2u + 4 * 4);
    EXPECT_EQ(shown[0], 4);
    EXPECT_EQ(shown[1], 4);
    EXPECT_EQ(static_cast<uint32_t>(shown[2]),
              0xFF804020u);  // Xlib widens the 32 bits with their sign
}

TEST_F(X11Display, PingsAndFocusOffersAreAnswered)
{
    NativeWindow window = backend->Create(WindowKind::Normal, 0, 0, 100, 100, "ping");
    backend->Show(window, false, false);
    Event event;
    ASSERT_TRUE(AwaitEvent(EventKind::Exposed, &event));
    const Window root = DefaultRootWindow(other);
    // A client answers a ping by sending the message on to the root window, and this mask lets the
    // second connection receive it there.
    XSelectInput(other, root, SubstructureNotifyMask);
    // Builds a message as a window manager sends it: the protocol's atom, a time, and the window,
    // which a ping carries as its third value.
    auto protocol = [&](const char *name, long time) {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = window;
        message.xclient.message_type = XInternAtom(other, "WM_PROTOCOLS", False);
        message.xclient.format = 32;
        message.xclient.data.l[0] = static_cast<long>(XInternAtom(other, name, False));
        message.xclient.data.l[1] = time;
        message.xclient.data.l[2] = static_cast<long>(window);
        // With no event mask the server delivers the event to the client that created the window,
        // which is the backend.
        XSendEvent(other, window, False, NoEventMask, &message);
    };
    protocol("_NET_WM_PING", 1234);
    XEvent pong{};
    EXPECT_TRUE(
        Eventually([&] { return XCheckTypedWindowEvent(other, root, ClientMessage, &pong); }));
    // The answer must carry all three values back unchanged; the window manager matches it to its
    // ping by the time and the window.
    EXPECT_EQ(pong.xclient.data.l[0], static_cast<long>(XInternAtom(other, "_NET_WM_PING", False)));
    EXPECT_EQ(pong.xclient.data.l[1], 1234);
    EXPECT_EQ(pong.xclient.data.l[2], static_cast<long>(window));

    // The window was shown without asking for focus, so it is this offer that must bring it.
    protocol("WM_TAKE_FOCUS", CurrentTime);
    EXPECT_TRUE(Eventually([&] { return FocusOf(other) == window; }));
}

TEST_F(X11Display, PressesSetTheUserTimeAndMovesAreReported)
{
    NativeWindow window = backend->Create(WindowKind::Normal, 10, 10, 100, 100, "moved");
    backend->Show(window, false, true);
    Event event;
    ASSERT_TRUE(AwaitEvent(EventKind::Exposed, &event));
    XEvent button{};
    button.xbutton.type = ButtonPress;
    button.xbutton.window = window;
    button.xbutton.button = Button1;
    // The server passes a sent event's time on as given, so this made-up value can be looked for
    // in the property.
    button.xbutton.time = 4321;
    button.xbutton.same_screen = True;
    XSendEvent(other, window, False, ButtonPressMask, &button);
    XFlush(other);
    ASSERT_TRUE(AwaitEvent(EventKind::ButtonDown, &event));
    EXPECT_TRUE(Eventually(
        [&] { return Property(window, "_NET_WM_USER_TIME") == std::vector<long>{4321}; }));

    // Moved by another client, as a window manager without a frame does.
    XMoveWindow(other, window, 300, 200);
    XFlush(other);
    ASSERT_TRUE(AwaitEvent(EventKind::Moved, &event));
    EXPECT_EQ(event.window, window);
    EXPECT_EQ(event.placed.x, 300);
    EXPECT_EQ(event.placed.y, 200);
    // A move alone must still report the size the window has.
    EXPECT_EQ(event.placed.width, 100);

    // A move the program asks for is no news.
    backend->Move(window, 50, 60, 100, 100);
    // Absence can only be shown by waiting, so the limit is short: 5 waits, at most about half a
    // second.
    EXPECT_FALSE(AwaitEvent(EventKind::Moved, &event, 5));
}

TEST_F(X11Display, PixelsComeFromTheBuffer)
{
    NativeWindow window = backend->Create(WindowKind::Normal, 0, 0, 40, 30, "pixels");
    backend->Show(window, false, false);
    Event event;
    ASSERT_TRUE(AwaitEvent(EventKind::Exposed, &event));
    std::vector<uint32_t> pixels(40 * 30, 0x0000FF);
    // Marks columns 10 to 19 of row 5. A wrong row length would shift the stripe, and swapped
    // colour channels would change both colours.
    for (int x = 10; x < 20; ++x) pixels[5 * 40 + x] = 0xFF8000;
    backend->PutPixels(window, pixels.data(), 40, 0, 0, 40, 30);
    EXPECT_TRUE(Eventually([&] {
        XImage *image = XGetImage(other, window, 0, 0, 40, 30, AllPlanes, ZPixmap);
        if (image == nullptr) return false;
        // One pixel inside the stripe and one outside it. The mask drops the top byte, which holds
        // no colour.
        bool right = (XGetPixel(image, 15, 5) & 0xFFFFFF) == 0xFF8000 &&
                     (XGetPixel(image, 0, 0) & 0xFFFFFF) == 0x0000FF;
        XDestroyImage(image);
        return right;
    }));
}

TEST_F(X11Display, MenusAreOverrideRedirectPopups)
{
    // The popup is not shown either: the server looks at override-redirect when a window is
    // mapped, so it must be set by then.
    NativeWindow menu = backend->Create(WindowKind::Popup, 10, 10, 100, 80, "");
    // Until the window reaches the server the query fails and fills nothing.
    EXPECT_TRUE(Eventually([&] {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(other, menu, &attributes) != 0 && attributes.override_redirect;
    }));
}

TEST_F(X11Display, KeysCloseRequestsAndButtonsArrive)
{
    NativeWindow window = backend->Create(WindowKind::Normal, 0, 0, 100, 100, "input");
    backend->Show(window, false, true);
    Event event;
    ASSERT_TRUE(AwaitEvent(EventKind::Exposed, &event));

    XEvent key{};
    key.xkey.type = KeyPress;
    key.xkey.display = other;
    key.xkey.window = window;
    key.xkey.root = DefaultRootWindow(other);
    // The keycode comes from the server's own keyboard mapping, so the test does not depend on its
    // layout.
    key.xkey.keycode = XKeysymToKeycode(other, XK_a);
    key.xkey.same_screen = True;
    XSendEvent(other, window, False, KeyPressMask, &key);
    // XSendEvent copies the event into the request, so the same structure can be changed and sent
    // again.
    key.xkey.keycode = XKeysymToKeycode(other, XK_Left);
    XSendEvent(other, window, False, KeyPressMask, &key);

    SendCloseRequest(other, window);

    XEvent button{};
    button.xbutton.type = ButtonPress;
    button.xbutton.window = window;
    button.xbutton.button = Button3;
    button.xbutton.x = 7;
    button.xbutton.y = 9;
    button.xbutton.x_root = 7;
    button.xbutton.y_root = 9;
    button.xbutton.same_screen = True;
    XSendEvent(other, window, False, ButtonPressMask, &button);
    XFlush(other);

    // The server keeps the order of one client's requests. Since AwaitEvent drops other kinds,
    // these waits must follow the order of sending above.
    ASSERT_TRUE(AwaitEvent(EventKind::KeyDown, &event));
    // The virtual key names the key and is the capital letter even without Shift, while the text
    // is what was typed. An arrow key, below, has no text.
    EXPECT_EQ(event.virtualKey, static_cast<unsigned>('A'));
    EXPECT_EQ(event.text, "a");
    ASSERT_TRUE(AwaitEvent(EventKind::KeyDown, &event));
    EXPECT_EQ(event.virtualKey, static_cast<unsigned>(VK_LEFT));
    EXPECT_EQ(event.text, "");
    ASSERT_TRUE(AwaitEvent(EventKind::CloseRequest, &event));
    EXPECT_EQ(event.window, window);
    ASSERT_TRUE(AwaitEvent(EventKind::ButtonDown, &event));
    EXPECT_EQ(event.button, 3);
    EXPECT_EQ(event.x, 7);
    EXPECT_EQ(event.y, 9);
}

TEST_F(X11Display, WindowManagerKeepsPlacementAndFocus)
{
    if (!ProgramInstalled("evilwm")) GTEST_SKIP() << "evilwm is not installed";
    // The manager must hold the screen before the window is shown, or the window would be mapped
    // without it.
    ASSERT_TRUE(server.StartWindowManager());
    NativeWindow window = backend->Create(WindowKind::Normal, 212, 20, 600, 50, "Jestomat");
    backend->Show(window, true, true);
    Event event;
    ASSERT_TRUE(AwaitEvent(EventKind::Exposed, &event));
    // The manager may place and focus the window in several steps, so place and focus must hold
    // together in one look.
    EXPECT_TRUE(Eventually([&] {
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(other, window, DefaultRootWindow(other), 0, 0, &x, &y, &child);
        return x == 212 && y == 20 && FocusOf(other) == window;
    }));
    XWindowAttributes attributes;
    XGetWindowAttributes(other, window, &attributes);
    EXPECT_EQ(attributes.width, 600);
    EXPECT_EQ(attributes.height, 50);
    EXPECT_EQ(FetchedName(window), "Jestomat");
}

// Opening the display gives none and says why in one line ending so.
void ExpectRefusalSaying(const std::string &ending)
{
    testing::internal::CaptureStderr();
    std::unique_ptr<display::Backend> backend = display::OpenX11Display();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(backend, nullptr);
    EXPECT_GE(said.size(), ending.size());
    // The min keeps the start from wrapping below zero when the output is shorter than the ending;
    // then the whole output is compared.
    EXPECT_EQ(said.substr(said.size() - std::min(said.size(), ending.size())), ending) << said;
    // The first line break must be the last character, so there is exactly one line. For empty
    // output both sides are npos, and the size check above is what fails.
    EXPECT_EQ(said.find('\n'), said.size() - 1);
}

TEST(X11DisplayMissing, SaysSoInOneLineAndGivesNone)
{
    // A display number no server has.
    setenv("DISPLAY", ":4999", 1);
    ExpectRefusalSaying("cannot open display \":4999\"\n");
}

TEST(X11DisplayMissing, ScreenWithoutTrueColourIsRefusedInOneLine)
{
    if (!ProgramInstalled("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    // A 16-bit screen lets the connection succeed, so the refusal must come from the choice of
    // visual.
    PrivateXServer server(16);
    ASSERT_TRUE(server.Started());
    setenv("DISPLAY", server.Name().c_str(), 1);
    ExpectRefusalSaying("has no 24-bit true-colour visual\n");
}

// A logout may both signal the program and take its X server away; the
// session ends once all the same, whichever comes first, as Windows tells a
// program of its session's end once.
struct SessionEndOrder {
    const char *name;
    bool signalFirst;  // else the connection is lost first
};

void PrintTo(const SessionEndOrder &order, std::ostream *out) { *out << order.name; }

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test.
class X11SessionEnd : public X11Display, public ::testing::WithParamInterface<SessionEndOrder> {
protected:
    // The server closes the backend's connection, as when it goes away.
    void LoseTheConnection(NativeWindow window)
    {
        // Given a window, XKillClient closes the connection of the client that created it, here
        // the backend's; the second connection stays open.
        XKillClient(other, window);
        // Waits until the server has carried out the kill, so the loss has happened when this
        // returns.
        XSync(other, False);
    }
};

TEST_P(X11SessionEnd, EndsOnceWhenBothASignalAndTheLostDisplayEndIt)
{
    NativeWindow window = backend->Create(WindowKind::Normal, 0, 0, 100, 100, "ending");
    backend->Show(window, false, false);
    XSync(other, False);
    Event event;
    if (GetParam().signalFirst)
        ASSERT_EQ(raise(SIGTERM), 0);
    else
        LoseTheConnection(window);
    // The first cause must be reported before the second is raised, so that the two cannot merge
    // into one event by arriving together.
    ASSERT_TRUE(AwaitEvent(EventKind::SessionEnd, &event));

    if (GetParam().signalFirst)
        LoseTheConnection(window);
    else
        ASSERT_EQ(raise(SIGTERM), 0);
    // NextEvent is still called here after both the signal and the lost connection, and must bring
    // no further SessionEnd for about half a second.
    EXPECT_FALSE(AwaitEvent(EventKind::SessionEnd, &event, 5)) << "the session ended twice";
}

INSTANTIATE_TEST_SUITE_P(Orders, X11SessionEnd,
                         ::testing::Values(SessionEndOrder{"SignalFirst", true},
                                           SessionEndOrder{"LostDisplayFirst", false}),
                         CaseName());

}  // namespace
