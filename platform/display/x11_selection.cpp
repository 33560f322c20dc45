#include "platform/display/x11_selection.h"

#include <X11/Xatom.h>
#include <poll.h>

#include "platform/display/latin1.h"
#include "platform/display/x11_atoms.h"

namespace display {

namespace {

constexpr int kAnswerWaitMs = 1000;
// The most of another client's text taken, in 32-bit units of the property.
constexpr long kLongestText = 1 << 18;

struct NotifyFor {
    Window window;
};

Bool IsNotifyFor(Display *, XEvent *event, XPointer argument)
{
    return event->type == SelectionNotify &&
           event->xselection.requestor == reinterpret_cast<NotifyFor *>(argument)->window;
}

}  // namespace

X11Selection::X11Selection(Display *display, Window root, const char *selection)
    : display_(display), root_(root), name_(selection)
{
}

void X11Selection::Prepare()
{
    if (window_ != None) return;
    // Never mapped: it only owns the selection and receives its answers.
    window_ = XCreateSimpleWindow(display_, root_, 0, 0, 1, 1, 0, 0, 0);
    // Answers for each selection arrive in a property of its own name.
    const std::string property = "JESTOMAT_" + name_;
    InternAtoms(display_, {{name_.c_str(), &selection_},
                           {"TARGETS", &targets_},
                           {"UTF8_STRING", &utf8String_},
                           {"TEXT", &text_},
                           {property.c_str(), &property_}});
}

void X11Selection::Set(const std::string &text)
{
    Prepare();
    text_utf8_ = text;
    XSetSelectionOwner(display_, selection_, window_, CurrentTime);
    owned_ = XGetSelectionOwner(display_, selection_) == window_;
    XFlush(display_);
}

bool X11Selection::AwaitNotify(XEvent *notify)
{
    NotifyFor wanted{window_};
    for (int waited = 0; waited < kAnswerWaitMs; waited += 10) {
        // Other events stay queued for the event loop.
        if (XCheckIfEvent(display_, notify, IsNotifyFor, reinterpret_cast<XPointer>(&wanted))) return true;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, 10);
    }
    return false;
}

std::string X11Selection::Get()
{
    Prepare();
    // Asked of the server: another client may have taken the selection
    // since, and its clearance not been read yet.
    Window owner = XGetSelectionOwner(display_, selection_);
    if (owner == window_) return text_utf8_;
    if (owner == None) return "";
    XDeleteProperty(display_, window_, property_);
    XConvertSelection(display_, selection_, utf8String_, property_, window_, CurrentTime);
    XFlush(display_);
    XEvent notify;
    if (!AwaitNotify(&notify) || notify.xselection.property == None) return "";
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::string text;
    if (XGetWindowProperty(display_, window_, property_, 0, kLongestText, True, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 8) {
        // Text sent in pieces (INCR) is more than a field takes: none.
        if (type == utf8String_) text.assign(reinterpret_cast<const char *>(data), count);
        else if (type == XA_STRING) text = Utf8OfLatin1(data, count);
    }
    if (data != nullptr) XFree(data);
    return text;
}

void X11Selection::Answer(const XSelectionRequestEvent &request)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // Old clients name no property: the target is the property then.
    Atom property = request.property != None ? request.property : request.target;
    reply.xselection.property = property;
    if (!owned_ || request.selection != selection_) {
        reply.xselection.property = None;
    } else if (request.target == targets_) {
        Atom offered[] = {targets_, utf8String_, XA_STRING, text_};
        XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(offered), 4);
    } else if (request.target == utf8String_ || request.target == text_) {
        XChangeProperty(display_, request.requestor, property, utf8String_, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(text_utf8_.data()),
                        static_cast<int>(text_utf8_.size()));
    } else if (request.target == XA_STRING) {
        std::string latin1 = Latin1Of(text_utf8_);
        XChangeProperty(display_, request.requestor, property, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(latin1.data()), static_cast<int>(latin1.size()));
    } else {
        reply.xselection.property = None;
    }
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
    XFlush(display_);
}

bool X11Selection::Handle(const XEvent &event)
{
    // Before its first use the selection has no window, and no event is its.
    if (window_ == None) return false;
    if (event.type == SelectionRequest && event.xselectionrequest.owner == window_) {
        Answer(event.xselectionrequest);
        return true;
    }
    if (event.type == SelectionClear && event.xselectionclear.window == window_) {
        owned_ = false;
        text_utf8_.clear();
        return true;
    }
    return false;
}

}  // namespace display
