// The X input method: what key presses type in the user's keyboard layout,
// with dead keys, Compose sequences and input-method servers composing
// characters across several presses.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <string>

namespace display {

class X11InputMethod {
public:
    // Opens the input method of the user's locale (LC_CTYPE from the
    // environment), else Xlib's own; without one, presses type what their
    // key symbol says.
    explicit X11InputMethod(Display *display);
    ~X11InputMethod();
    X11InputMethod(const X11InputMethod &) = delete;
    X11InputMethod &operator=(const X11InputMethod &) = delete;

    // Gives the window an input context; returns the events the input
    // method needs of it besides the window's own.
    long Attach(Window window);
    void Detach(Window window);
    // The window got or lost the keyboard focus.
    void SetFocus(Window window, bool focused);

    // What the press types, UTF-8; empty for none.
    std::string TypedText(XKeyEvent *press);

private:
    Display *display_;
    XIM method_ = nullptr;
    std::map<Window, XIC> contexts_;
};

}  // namespace display
