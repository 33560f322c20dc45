/*
 * Offers this program's text as an X selection and fetches other clients' text, both through one
 * unmapped window that Prepare makes at the first Set or Get. Set stores the text and claims
 * ownership; from then on the event loop has to pass events to Handle, which leads requests
 * through Answer to Convert or ConvertEach and drops the text on a clearance. Get goes the other
 * way: it asks the owner to write into a property of the window and blocks in AwaitNotify until
 * told that this is done.
 */
#include "platform/display/x11_selection.h"

#include <X11/Xatom.h>
#include <poll.h>

#include "platform/display/latin1.h"
#include "platform/display/x11_atoms.h"

namespace display {

namespace {

// Spent in rounds of 10 ms, here a hundred; a round cut short by arriving data still counts in
// full.
constexpr int kAnswerWaitMs = 1000;
constexpr int kManagerWaitMs = 2000;
// The most of another client's text taken, in 32-bit units of the property.
constexpr long kLongestText = 1 << 18;

struct NotifyFor {
    Window window;
};

// A predicate for XCheckIfEvent, which runs it while going through the queue, so it must not call
// Xlib itself.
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
                           {"MULTIPLE", &multiple_},
                           {"ATOM_PAIR", &atomPair_},
                           {property.c_str(), &property_}});
}

void X11Selection::Set(const std::string &text)
{
    Prepare();
    text_utf8_ = text;
    XSetSelectionOwner(display_, selection_, window_, CurrentTime);
    // XSetSelectionOwner does not report whether the claim took effect, so the server is asked;
    // when it did not, Answer refuses requests.
    owned_ = XGetSelectionOwner(display_, selection_) == window_;
    XFlush(display_);
}

bool X11Selection::AwaitNotify(XEvent *notify)
{
    NotifyFor wanted{window_};
    for (int waited = 0; waited < kAnswerWaitMs; waited += 10) {
        // Other events stay queued for the event loop.
        if (XCheckIfEvent(display_, notify, IsNotifyFor, reinterpret_cast<XPointer>(&wanted)))
            return true;
        // XCheckIfEvent has already read what had arrived, so this sleeps until new data comes or
        // 10 ms pass.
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
    // Asking ourselves would only time out: the request would stay queued while AwaitNotify looks
    // for nothing but a SelectionNotify.
    if (owner == window_) return text_utf8_;
    if (owner == None) return "";
    // Removes what an earlier answer may have left, so that old text is not read as the new one.
    XDeleteProperty(display_, window_, property_);
    XConvertSelection(display_, selection_, utf8String_, property_, window_, CurrentTime);
    XFlush(display_);
    XEvent notify;
    // A property of None is the owner's refusal to convert.
    if (!AwaitNotify(&notify) || notify.xselection.property == None) return "";
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::string text;
    // Reads up to 1 << 18 units of 4 bytes, 1 MiB; True deletes the property once it has been read
    // to its end.
    if (XGetWindowProperty(display_, window_, property_, 0, kLongestText, True, AnyPropertyType,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 8) {
        // Text sent in pieces (INCR) is more than a field takes: none.
        if (type == utf8String_)
            text.assign(reinterpret_cast<const char *>(data), count);
        else if (type == XA_STRING)
            text = Utf8OfLatin1(data, count);
    }
    if (data != nullptr) XFree(data);
    return text;
}

bool X11Selection::Convert(Window requestor, Atom target, Atom property)
{
    if (target == targets_) {
        // Xlib takes format 32 data as an array of longs, which Atom matches, even where a long
        // has 64 bits.
        Atom offered[] = {targets_, multiple_, utf8String_, XA_STRING, text_};
        XChangeProperty(display_, requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(offered), 5);
    } else if (target == utf8String_ || target == text_) {
        // TEXT leaves the encoding to the owner, so the property's type names the one chosen,
        // UTF8_STRING.
        XChangeProperty(display_, requestor, property, utf8String_, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(text_utf8_.data()),
                        static_cast<int>(text_utf8_.size()));
    } else if (target == XA_STRING) {
        std::string latin1 = Latin1Of(text_utf8_);
        XChangeProperty(display_, requestor, property, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(latin1.data()),
                        static_cast<int>(latin1.size()));
    } else {
        return false;
    }
    return true;
}

bool X11Selection::ConvertEach(Window requestor, Atom pairs)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    constexpr long kMostPairs = 64;
    // At most 128 atoms, 64 pairs. The property is kept (False), as it is rewritten below with the
    // results.
    if (XGetWindowProperty(display_, requestor, pairs, 0, 2 * kMostPairs, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) != Success ||
        data == nullptr || format != 32) {
        if (data != nullptr) XFree(data);
        return false;
    }
    // A target that cannot be had has its property named None in the answer.
    auto *atoms = reinterpret_cast<Atom *>(data);
    // An odd last atom has no partner and is skipped: of 5 atoms, those at 0 to 3 are handled and
    // 4 are written back.
    for (unsigned long i = 0; i + 1 < count; i += 2) {
        if (atoms[i] == multiple_ || !Convert(requestor, atoms[i], atoms[i + 1]))
            atoms[i + 1] = None;
    }
    XChangeProperty(display_, requestor, pairs, atomPair_, 32, PropModeReplace, data,
                    static_cast<int>(count - count % 2));
    XFree(data);
    // True even when single targets failed; the requestor finds those by their None.
    return true;
}

// Sends a reply in every case, refusals included, so that the requestor need not wait for a
// timeout. The property is written before the notice goes out, since the requestor reads it on
// that notice.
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
    bool converted = false;
    if (owned_ && request.selection == selection_) {
        // MULTIPLE reads its pairs from the property, so the fallback to the target's name cannot
        // serve it.
        converted = request.target == multiple_
                        ? request.property != None && ConvertEach(request.requestor, property)
                        : Convert(request.requestor, request.target, property);
    }
    reply.xselection.property = converted ? property : None;
    // With an empty event mask the event goes to the client that created the requestor's window.
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
    XFlush(display_);
}

void X11Selection::HandOverToManager()
{
    if (!owned_ || window_ == None) return;
    Atom manager = None, saveTargets = None;
    InternAtoms(display_, {{"CLIPBOARD_MANAGER", &manager}, {"SAVE_TARGETS", &saveTargets}});
    if (XGetSelectionOwner(display_, manager) == None) return;
    // The targets to keep, in the property the manager's answer comes in.
    Atom kept[] = {utf8String_, XA_STRING};
    XChangeProperty(display_, window_, property_, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(kept), 2);
    XConvertSelection(display_, manager, saveTargets, property_, window_, CurrentTime);
    XFlush(display_);
    // Ends early once owned_ turns false: when another client, such as the manager itself, takes
    // the selection, Handle clears it and nothing is left to hand over.
    for (int waited = 0; waited < kManagerWaitMs && owned_; waited += 10) {
        XEvent event;
        while (XPending(display_) > 0) {
            XNextEvent(display_, &event);
            // Either answer ends the wait, a saved copy or a refusal.
            if (event.type == SelectionNotify && event.xselection.requestor == window_ &&
                event.xselection.selection == manager)
                return;
            // The manager fetches the text from this window during the wait, so its requests must
            // be served here. Events that Handle does not take are dropped, which suits only a
            // program that is exiting.
            Handle(event);
        }
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, 10);
    }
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
        // From here on Get asks the new owner, and requests still arriving are refused.
        owned_ = false;
        text_utf8_.clear();
        return true;
    }
    return false;
}

}  // namespace display
