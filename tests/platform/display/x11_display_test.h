// A test with the X11 display open on an X server of its own, and a second
// connection to that server, as another program on the desktop has.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <stdlib.h>

#include <memory>
#include <vector>

#include "platform/display/x11_backend.h"
#include "tests/platform/display/private_x_server.h"

// Asks the window to close as a window manager does (WM_DELETE_WINDOW).
inline void SendCloseRequest(Display *display, Window window)
{
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, window, False, NoEventMask, &close);
}

class X11DisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ProgramInstalled("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(server.Started());
        setenv("DISPLAY", server.Name().c_str(), 1);
        backend = display::OpenX11Display();
        ASSERT_NE(backend, nullptr);
        other = XOpenDisplay(server.Name().c_str());
        ASSERT_NE(other, nullptr);
    }

    void TearDown() override
    {
        if (other != nullptr) XCloseDisplay(other);
        backend.reset();
    }

    // The other program's requests reach the server after ours only when both
    // queues are through; it asks again after a round trip, while the
    // backend serves its events. A window manager on a busy machine may take
    // seconds to place and focus a window, so it waits for up to five.
    template <typename Check>
    bool Eventually(Check check)
    {
        for (int attempt = 0; attempt < 250; ++attempt) {
            XSync(other, False);
            if (check()) return true;
            display::Event ignored;
            backend->NextEvent(&ignored, 20);
        }
        return false;
    }

    // A property of 32-bit items (atoms, windows, numbers) as the other
    // program reads it; empty when the window has none.
    std::vector<long> Property(display::NativeWindow window, const char *name)
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        XGetWindowProperty(other, window, XInternAtom(other, name, False), 0, 64, False,
                           AnyPropertyType, &type, &format, &count, &after, &data);
        std::vector<long> values;
        if (data != nullptr && format == 32) {
            auto *longs = reinterpret_cast<long *>(data);
            values.assign(longs, longs + count);
        }
        if (data != nullptr) XFree(data);
        return values;
    }

    PrivateXServer server;
    std::unique_ptr<display::Backend> backend;
    Display *other = nullptr;  // the other program's connection
};
