// The X input method: what key presses type in the user's keyboard layout,
// with dead keys, Compose sequences and input-method servers composing
// characters across several presses.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <set>
#include <string>

namespace display {

class X11InputMethod {
public:
    // The input method of the user's locale (LC_CTYPE from the
    // environment), else Xlib's own; without one, presses type what their
    // key symbol says. Opening one reads the locale's whole Compose table,
    // which costs more than all the rest of a start-up, so it opens at the
    // first key press (see BeforeFiltering), not here.
    explicit X11InputMethod(Display *display);
    ~X11InputMethod();
    X11InputMethod(const X11InputMethod &) = delete;
    X11InputMethod &operator=(const X11InputMethod &) = delete;

    // Gives the window an input context once the method is open; returns
    // the events the input method needs of it besides the window's own.
    // Windows attached before the method opens are given theirs then.
    long Attach(Window window);
    void Detach(Window window);
    // The window got or lost the keyboard focus.
    void SetFocus(Window window, bool focused);

    // Opens the method at the first key press, before XFilterEvent sees
    // that press, so that even a first dead key composes.
    void BeforeFiltering(const XEvent &event);

    // What the press types, UTF-8; empty for none.
    std::string TypedText(XKeyEvent *press);

private:
    void Open();
    // The window's input context; the events it needs, 0 without one.
    long AddContext(Window window);

    Display *display_;
    bool opened_ = false;
    XIM method_ = nullptr;
    std::set<Window> windows_;
    Window focused_ = None;
    std::map<Window, XIC> contexts_;
};

}  // namespace display
