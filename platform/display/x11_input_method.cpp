#include "platform/display/x11_input_method.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <locale.h>

#include <vector>

#include "platform/display/latin1.h"
#include "platform/unicode/utf8.h"

namespace display {

namespace {

// Xlib chooses the input method and its Compose table by the locale of
// LC_CTYPE when the method opens. The program itself keeps the C locale,
// so the user's is taken from the environment for the opening alone; the
// method goes on speaking UTF-8 through Xutf8LookupString after that.
XIM OpenInUserLocale(Display *display)
{
    const char *current = setlocale(LC_CTYPE, nullptr);
    std::string kept = current != nullptr ? current : "C";
    if (setlocale(LC_CTYPE, "") == nullptr || !XSupportsLocale()) setlocale(LC_CTYPE, "C");
    // The modifiers name the input-method server (XMODIFIERS); when that
    // one is not running, Xlib's built-in method still composes.
    XIM method = nullptr;
    if (XSetLocaleModifiers("") != nullptr) method = XOpenIM(display, nullptr, nullptr, nullptr);
    if (method == nullptr && XSetLocaleModifiers("@im=none") != nullptr)
        method = XOpenIM(display, nullptr, nullptr, nullptr);
    setlocale(LC_CTYPE, kept.c_str());
    return method;
}

bool ServesPlainTyping(XIM method)
{
    XIMStyles *styles = nullptr;
    if (XGetIMValues(method, XNQueryInputStyle, &styles, nullptr) != nullptr || styles == nullptr)
        return false;
    bool found = false;
    for (unsigned short i = 0; i < styles->count_styles; ++i)
        found = found || styles->supported_styles[i] == (XIMPreeditNothing | XIMStatusNothing);
    XFree(styles);
    return found;
}

// Without an input context: the Latin-1 text of XLookupString, else the
// character of a Unicode key symbol.
std::string TypedByKeySymbol(XKeyEvent *press)
{
    char latin1[16];
    KeySym keysym = NoSymbol;
    int length = XLookupString(press, latin1, sizeof latin1, &keysym, nullptr);
    std::string text =
        Utf8OfLatin1(reinterpret_cast<const unsigned char *>(latin1), static_cast<size_t>(length));
    if (!text.empty()) return text;
    if (keysym >= 0x01000100 && keysym <= 0x0110FFFF)
        unicode::Append(&text, static_cast<char32_t>(keysym - 0x01000000));
    else if (keysym == XK_EuroSign)
        unicode::Append(&text, 0x20AC);
    return text;
}

}  // namespace

X11InputMethod::X11InputMethod(Display *display) : display_(display) {}

void X11InputMethod::Open()
{
    opened_ = true;
    method_ = OpenInUserLocale(display_);
    if (method_ != nullptr && !ServesPlainTyping(method_)) {
        XCloseIM(method_);
        method_ = nullptr;
    }
    for (Window window : windows_) {
        const long wanted = AddContext(window);
        XWindowAttributes attributes;
        if (wanted != 0 && XGetWindowAttributes(display_, window, &attributes))
            XSelectInput(display_, window, attributes.your_event_mask | wanted);
    }
    if (focused_ != None) SetFocus(focused_, true);
}

void X11InputMethod::BeforeFiltering(const XEvent &event)
{
    if (event.type == KeyPress && !opened_) Open();
}

X11InputMethod::~X11InputMethod()
{
    for (auto &[window, context] : contexts_) XDestroyIC(context);
    if (method_ != nullptr) XCloseIM(method_);
}

long X11InputMethod::Attach(Window window)
{
    windows_.insert(window);
    return opened_ ? AddContext(window) : 0;
}

long X11InputMethod::AddContext(Window window)
{
    if (method_ == nullptr) return 0;
    XIC context = XCreateIC(method_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                            XNClientWindow, window, XNFocusWindow, window, nullptr);
    if (context == nullptr) return 0;
    contexts_[window] = context;
    long wanted = 0;
    if (XGetICValues(context, XNFilterEvents, &wanted, nullptr) != nullptr) wanted = 0;
    return wanted;
}

void X11InputMethod::Detach(Window window)
{
    windows_.erase(window);
    if (focused_ == window) focused_ = None;
    auto found = contexts_.find(window);
    if (found == contexts_.end()) return;
    XDestroyIC(found->second);
    contexts_.erase(found);
}

void X11InputMethod::SetFocus(Window window, bool focused)
{
    if (focused)
        focused_ = window;
    else if (focused_ == window)
        focused_ = None;
    auto found = contexts_.find(window);
    if (found == contexts_.end()) return;
    if (focused)
        XSetICFocus(found->second);
    else
        XUnsetICFocus(found->second);
}

std::string X11InputMethod::TypedText(XKeyEvent *press)
{
    auto found = contexts_.find(press->window);
    if (found == contexts_.end()) return TypedByKeySymbol(press);
    // A commit can be longer than any buffer chosen beforehand; the lookup
    // then says how much room it needs.
    std::vector<char> buffer(64);
    KeySym keysym = NoSymbol;
    Status status = 0;
    int length = Xutf8LookupString(found->second, press, buffer.data(),
                                   static_cast<int>(buffer.size()), &keysym, &status);
    if (status == XBufferOverflow) {
        buffer.resize(static_cast<size_t>(length));
        length = Xutf8LookupString(found->second, press, buffer.data(),
                                   static_cast<int>(buffer.size()), &keysym, &status);
    }
    if ((status != XLookupChars && status != XLookupBoth) || length <= 0) return "";
    return std::string(buffer.data(), static_cast<size_t>(length));
}

}  // namespace display
