// The floor of a window's start-up: a bare Xlib program that opens the
// display, maps a window of the tagline window's size and place and fills it
// black on its first expose, then waits to be killed. The window benchmark
// times it from exec to the fill, against the program's first paint.
//
// Usage: bare_window LEFT TOP
#include <X11/Xlib.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3) return 2;
    constexpr unsigned kWidth = 600, kHeight = 50;
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;  // nothing shows before the fill
    attributes.event_mask = ExposureMask;
    const Window window =
        XCreateWindow(display, RootWindow(display, screen), std::atoi(argv[1]), std::atoi(argv[2]),
                      kWidth, kHeight, 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWBackPixmap | CWEventMask, &attributes);
    XMapWindow(display, window);
    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, BlackPixel(display, screen));
    for (bool filled = false;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose && !filled) {
            XFillRectangle(display, window, gc, 0, 0, kWidth, kHeight);
            XFlush(display);
            filled = true;
        }
    }
}
