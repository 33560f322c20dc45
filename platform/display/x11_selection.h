// A text selection of the X11 display: CLIPBOARD (cut, copy and paste) or
// PRIMARY (the text last selected, which a middle click pastes). Text this
// program puts there is offered to other clients from a window of its own
// until another client takes the selection; text another client holds is
// asked for and waited for, a second at most.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace display {

class X11Selection {
public:
    // `selection` names the selection: "CLIPBOARD" or "PRIMARY".
    X11Selection(Display *display, Window root, const char *selection);

    // Takes the selection with this UTF-8 text.
    void Set(const std::string &text);
    // The selection's text, UTF-8; empty when nobody holds text.
    std::string Get();
    // Serves a selection request or clearance; false for other events.
    bool Handle(const XEvent &event);
    // When the program holds the selection and a clipboard manager runs,
    // asks it to keep a copy of the text (SAVE_TARGETS), serves its
    // requests, and waits for its answer, two seconds at most: for the
    // program's exit, after which nobody could be asked for the text.
    void HandOverToManager();

private:
    // Makes the window and names the atoms at the first use, which most
    // runs never come to: a start-up saves the server two round trips.
    void Prepare();
    void Answer(const XSelectionRequestEvent &request);
    // Puts the text as `target` into the requestor's property; false when
    // it cannot be had so.
    bool Convert(Window requestor, Atom target, Atom property);
    // A request for several targets at once (MULTIPLE): the pairs of target
    // and property in the requestor's property.
    bool ConvertEach(Window requestor, Atom pairs);
    bool AwaitNotify(XEvent *notify);

    Display *display_;
    Window root_;
    std::string name_;
    Window window_ = None;
    Atom selection_ = None, targets_ = None, utf8String_ = None, text_ = None, property_ = None;
    Atom multiple_ = None, atomPair_ = None;
    bool owned_ = false;
    std::string text_utf8_;
};

}  // namespace display
