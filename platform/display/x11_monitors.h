// The monitors of an X screen, as RandR or Xinerama describe them.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "platform/display/display.h"

namespace display {

// A reply that Xlib reads while it waits for another (x11_monitors.cpp).
struct PendingReply;

class X11Monitors {
public:
    // Sends the first question, RandR's opcode, without waiting for it.
    X11Monitors(Display *display, int screen);
    ~X11Monitors();
    X11Monitors(const X11Monitors &) = delete;
    X11Monitors &operator=(const X11Monitors &) = delete;

    // The primary monitor first: RandR 1.5's monitors, the one marked
    // primary (else the first) leading; without them Xinerama's screens;
    // without those the whole screen. Asked of the server at each call.
    std::vector<ScreenArea> Areas();

    // Stops listening for a reply; before the display closes.
    void Abandon();

private:
    std::vector<ScreenArea> RandrMonitors();

    Display *display_;
    int screen_;
    std::unique_ptr<PendingReply> randrOpcode_;
    bool randrAsked_ = false;  // RandR's version announced, once
    bool randrHasMonitors_ = false;
};

}  // namespace display
