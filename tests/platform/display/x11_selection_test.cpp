// The X selections of the X11 display, on an X server of the test's own,
// read and held by a second client: text the program copies or selects is
// offered to other clients as UTF8_STRING and STRING, and text another
// client holds is what the program pastes. The clipboard and the primary
// selection behave alike, each apart from the other.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdlib.h>
#include <time.h>

#include <atomic>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

#include "platform/display/x11_backend.h"
#include "tests/platform/display/x11_display_test.h"
#include "tests/support/case_name.h"

namespace {

// The selection tests run once for each table row, which pairs a selection's atom name with the
// backend's setter and getter for it. The fixture plays the second client over `other`: AskAs
// requests a text while it serves the backend, and the paste test owns the selection and answers
// from a thread while the getter waits. In both directions the requestor names a window property,
// the owner fills it and then sends SelectionNotify. ClipboardManager does the same from a third
// connection while the backend is being destroyed.
struct SelectionCase {
    const char *name;
    const char *atom;  // the selection's X name
    void (display::Backend::*set)(const char *);
    std::string (display::Backend::*get)();
};

void PrintTo(const SelectionCase &c, std::ostream *out) { *out << c.name; }

class X11Selection : public X11DisplayTest, public ::testing::WithParamInterface<SelectionCase> {
protected:
    void SetUp() override
    {
        X11DisplayTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone; without this
        // check the lines below would use a connection that was never opened.
        if (IsSkipped() || HasFatalFailure()) return;
        // The window is never mapped; it only gives the second client an address for selection
        // events and a place for the received property.
        otherWindow = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
        selection = XInternAtom(other, GetParam().atom, False);
        utf8String = XInternAtom(other, "UTF8_STRING", False);
    }

    // unique_ptr has no ->* operator, so the member pointer is applied to the raw pointer.
    void Set(const char *text) { (backend.get()->*GetParam().set)(text); }
    std::string Get() { return (backend.get()->*GetParam().get)(); }

    // What the other client gets when it asks for the selection as
    // `target`, while the backend serves its events.
    std::string AskAs(Atom target)
    {
        Atom property = XInternAtom(other, "RECEIVED", False);
        XConvertSelection(other, selection, target, property, otherWindow, CurrentTime);
        XFlush(other);
        XEvent notify;
        display::Event ignored;
        // The backend owns the selection and runs on this same thread, so it can answer only
        // inside NextEvent. With no other events, 100 turns of 10 ms give it about a second.
        for (int i = 0; i < 100; ++i) {
            backend->NextEvent(&ignored, 10);
            if (XCheckTypedWindowEvent(other, otherWindow, SelectionNotify, &notify)) {
                // An owner that cannot supply the target answers with the property None.
                if (notify.xselection.property == None) return "(refused)";
                Atom type;
                int format;
                unsigned long count, after;
                unsigned char *data = nullptr;
                // The length counts 32-bit units, so up to 4096 bytes are read. True deletes the
                // property once it is read to its end, so a later call cannot pick up an old
                // answer.
                XGetWindowProperty(other, otherWindow, property, 0, 1024, True, AnyPropertyType,
                                   &type, &format, &count, &after, &data);
                std::string text(reinterpret_cast<char *>(data), count);
                XFree(data);
                return text;
            }
        }
        return "(no answer)";
    }

    Window otherWindow = 0;
    Atom selection = 0, utf8String = 0;
};

TEST_P(X11Selection, OursIsOfferedToOtherClients)
{
    // The literal is split before the e because a hex escape takes in every hex digit that
    // follows, and e is one.
    Set("Gr\xC3\xBC\xC3\x9F"
        "e");
    EXPECT_EQ(AskAs(utf8String),
              "Gr\xC3\xBC\xC3\x9F"
              "e");
    // STRING is Latin-1: the two bytes C3 BC become the single byte FC, and C3 9F becomes DF.
    EXPECT_EQ(AskAs(XA_STRING),
              "Gr\xFC\xDF"
              "e");
    EXPECT_EQ(AskAs(XInternAtom(other, "IMAGE/PNG", False)), "(refused)");
    EXPECT_EQ(Get(),
              "Gr\xC3\xBC\xC3\x9F"
              "e");
}

TEST_P(X11Selection, PasteTakesWhatAnotherClientHolds)
{
    // The backend owns the selection first and then loses it, so a getter that kept returning its
    // own text would give "ours" and fail.
    Set("ours");
    XSetSelectionOwner(other, selection, otherWindow, CurrentTime);
    XSync(other, False);
    // The other client answers on a thread of its own, with its own
    // connection, while the backend waits for the answer.
    std::atomic<bool> stop{false};
    // From here until the join only this thread uses `other`; the atoms it needs were interned
    // beforehand.
    std::thread answering([&] {
        while (!stop) {
            XEvent event;
            // The check does not block, so the loop comes back to look at `stop` even when no
            // request arrives.
            if (!XCheckTypedWindowEvent(other, otherWindow, SelectionRequest, &event)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            const XSelectionRequestEvent &request = event.xselectionrequest;
            const char text[] = "from elsewhere";
            // The text is stored before the notification goes out, since the requestor reads the
            // property on receiving it. The size leaves out the closing null, which makes 14
            // bytes.
            XChangeProperty(other, request.requestor, request.property, utf8String, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char *>(text),
                            sizeof text - 1);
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
    std::string pasted = Get();
    // Set only after Get has returned, because Get needs the thread to answer it.
    stop = true;
    answering.join();
    EXPECT_EQ(pasted, "from elsewhere");
}

TEST_P(X11Selection, LeavesTheOtherSelectionAlone)
{
    backend->SetClipboardText("copied");
    backend->SetPrimaryText("selected");
    // Building a std::string compares the characters, not the addresses of two literals. Both
    // selections hold text at once, so the Primary row must get "selected" and the Clipboard row
    // "copied".
    EXPECT_EQ(AskAs(utf8String), GetParam().atom == std::string("PRIMARY") ? "selected" : "copied");
}

const SelectionCase kSelections[] = {
    {"Clipboard", "CLIPBOARD", &display::Backend::SetClipboardText,
     &display::Backend::ClipboardText},
    {"Primary", "PRIMARY", &display::Backend::SetPrimaryText, &display::Backend::PrimaryText},
};
INSTANTIATE_TEST_SUITE_P(Selections, X11Selection, ::testing::ValuesIn(kSelections), CaseName());

// A clipboard manager on a connection of its own: it holds
// CLIPBOARD_MANAGER and, asked to SAVE_TARGETS, takes the clipboard's text
// in one MULTIPLE request, as GNOME's and Xfce's managers do.
class ClipboardManager {
public:
    explicit ClipboardManager(const std::string &displayName)
    {
        own_ = XOpenDisplay(displayName.c_str());
        window_ = XCreateSimpleWindow(own_, DefaultRootWindow(own_), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(own_, Named("CLIPBOARD_MANAGER"), window_, CurrentTime);
        // Ownership has to be settled on the server before the constructor returns, so that a
        // backend closing afterwards finds a manager.
        XSync(own_, False);
    }
    ~ClipboardManager() { XCloseDisplay(own_); }

    // Serves one SAVE_TARGETS request, five seconds at most; the texts kept
    // as UTF8_STRING and as STRING.
    std::pair<std::string, std::string> Keep()
    {
        XEvent request;
        if (!Await(SelectionRequest, &request)) return {"(not asked)", ""};
        const Atom pairs = Named("PAIRS"), asUtf8 = Named("KEPT_UTF8"),
                   asString = Named("KEPT_STRING");
        // The list is read in pairs of target and property: UTF8_STRING goes into KEPT_UTF8 and
        // STRING into KEPT_STRING. Xlib takes items of format 32 as an array of long, even where a
        // long has 64 bits.
        long wanted[] = {static_cast<long>(Named("UTF8_STRING")), static_cast<long>(asUtf8),
                         static_cast<long>(XA_STRING), static_cast<long>(asString)};
        XChangeProperty(own_, window_, pairs, Named("ATOM_PAIR"), 32, PropModeReplace,
                        reinterpret_cast<unsigned char *>(wanted), 4);
        XConvertSelection(own_, Named("CLIPBOARD"), Named("MULTIPLE"), pairs, window_, CurrentTime);
        XEvent converted;
        std::pair<std::string, std::string> kept{"(no answer)", ""};
        // Any other property, None among them, means the request failed, and kept stays "(no
        // answer)".
        if (Await(SelectionNotify, &converted) && converted.xselection.property == pairs)
            kept = {Text(asUtf8), Text(asString)};
        // The reply tells the program that its text is saved, so it goes out only after both texts
        // are read. It is sent after a failed conversion too, so the program is not left waiting.
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.xselectionrequest.requestor;
        reply.xselection.selection = request.xselectionrequest.selection;
        reply.xselection.target = request.xselectionrequest.target;
        reply.xselection.property = request.xselectionrequest.property;
        XSendEvent(own_, reply.xselection.requestor, False, NoEventMask, &reply);
        XFlush(own_);
        return kept;
    }

private:
    Atom Named(const char *name) { return XInternAtom(own_, name, False); }

    bool Await(int type, XEvent *event)
    {
        for (int look = 0; look < 500; ++look) {
            // A look that finds nothing also flushes the output buffer, which is what sends the
            // XConvertSelection made in Keep.
            if (XCheckTypedWindowEvent(own_, window_, type, event)) return true;
            timespec tenMs{0, 10 * 1000 * 1000};
            nanosleep(&tenMs, nullptr);
        }
        return false;
    }

    std::string Text(Atom property)
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        XGetWindowProperty(own_, window_, property, 0, 1024, True, AnyPropertyType, &type, &format,
                           &count, &after, &data);
        // A property that was never written leaves data null and reads as "(none)", which keeps it
        // apart from an empty text.
        std::string text =
            data != nullptr ? std::string(reinterpret_cast<char *>(data), count) : "(none)";
        if (data != nullptr) XFree(data);
        return text;
    }

    Display *own_;
    Window window_;
};

class X11ClipboardManager : public X11DisplayTest {};

TEST_F(X11ClipboardManager, ClipboardOutlivesTheProgram)
{
    ClipboardManager manager(server.Name());
    backend->SetClipboardText("caf\xc3\xa9");
    std::pair<std::string, std::string> kept;
    // Keep needs a thread of its own because the main thread is busy inside the backend's
    // destructor while the text is handed over. `kept` is read only after the join.
    std::thread managing([&] { kept = manager.Keep(); });
    backend.reset();  // as the program ends
    managing.join();
    EXPECT_EQ(kept.first, "caf\xc3\xa9");
    EXPECT_EQ(kept.second, "caf\xe9");
}

}  // namespace
