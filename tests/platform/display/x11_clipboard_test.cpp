// The X clipboard of the X11 display, on an X server of the test's own:
// text the program copies is offered to other clients as UTF8_STRING and
// STRING, and text another client holds is what the program pastes.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdlib.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/display/x11_backend.h"
#include "tests/platform/display/x11_display_test.h"

namespace {

class X11Clipboard : public X11DisplayTest {
protected:
    void SetUp() override
    {
        X11DisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        otherWindow = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
        clipboard = XInternAtom(other, "CLIPBOARD", False);
        utf8String = XInternAtom(other, "UTF8_STRING", False);
    }

    // What the other client gets when it asks for the clipboard as `target`,
    // while the backend serves its events.
    std::string AskAs(Atom target)
    {
        Atom property = XInternAtom(other, "RECEIVED", False);
        XConvertSelection(other, clipboard, target, property, otherWindow, CurrentTime);
        XFlush(other);
        XEvent notify;
        display::Event ignored;
        for (int i = 0; i < 100; ++i) {
            backend->NextEvent(&ignored, 10);
            if (XCheckTypedWindowEvent(other, otherWindow, SelectionNotify, &notify)) {
                if (notify.xselection.property == None) return "(refused)";
                Atom type;
                int format;
                unsigned long count, after;
                unsigned char *data = nullptr;
                XGetWindowProperty(other, otherWindow, property, 0, 1024, True, AnyPropertyType, &type, &format,
                                   &count, &after, &data);
                std::string text(reinterpret_cast<char *>(data), count);
                XFree(data);
                return text;
            }
        }
        return "(no answer)";
    }

    Window otherWindow = 0;
    Atom clipboard = 0, utf8String = 0;
};

TEST_F(X11Clipboard, CopiedTextIsOfferedToOtherClients)
{
    backend->SetClipboardText("Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(AskAs(utf8String), "Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(AskAs(XA_STRING), "Gr\xFC\xDF" "e");
    EXPECT_EQ(AskAs(XInternAtom(other, "IMAGE/PNG", False)), "(refused)");
    EXPECT_EQ(backend->ClipboardText(), "Gr\xC3\xBC\xC3\x9F" "e");
}

TEST_F(X11Clipboard, PasteTakesWhatAnotherClientHolds)
{
    backend->SetClipboardText("ours");
    XSetSelectionOwner(other, clipboard, otherWindow, CurrentTime);
    XSync(other, False);
    // The other client answers on a thread of its own, with its own
    // connection, while the backend waits for the answer.
    std::atomic<bool> stop{false};
    std::thread answering([&] {
        while (!stop) {
            XEvent event;
            if (!XCheckTypedWindowEvent(other, otherWindow, SelectionRequest, &event)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            const XSelectionRequestEvent &request = event.xselectionrequest;
            const char text[] = "from elsewhere";
            XChangeProperty(other, request.requestor, request.property, utf8String, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(text), sizeof text - 1);
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = request.requestor;
            reply.xselection.selection = request.selection;
            reply.xselection.target = request.target;
            reply.xselection.property = request.property;
            reply.xselection.time = request.time;
            XSendEvent(other, request.requestor, False, NoEventMask, &reply);
            XFlush(other);
        }
    });
    std::string pasted = backend->ClipboardText();
    stop = true;
    answering.join();
    EXPECT_EQ(pasted, "from elsewhere");
}

}  // namespace
