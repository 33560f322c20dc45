#include "platform/display/x11_monitors.h"

#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace display {

namespace {

// Whether the server has the extension at all. Asked of Xlib first because
// the extension libraries keep a record of every display they are asked
// about, and never free the one of a display without the extension.
bool ServerHas(Display *display, const char *extension)
{
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(display, extension, &opcode, &event, &error);
}

std::vector<ScreenArea> RandrMonitors(Display *display, int screen)
{
    int event = 0, error = 0, major = 0, minor = 0;
    if (!ServerHas(display, "RANDR") || !XRRQueryExtension(display, &event, &error) || !XRRQueryVersion(display, &major, &minor) ||
        major < 1 || (major == 1 && minor < 5))
        return {};
    int count = 0;
    XRRMonitorInfo *monitors = XRRGetMonitors(display, RootWindow(display, screen), True, &count);
    if (monitors == nullptr) return {};
    std::vector<ScreenArea> areas;
    for (int i = 0; i < count; ++i) {
        const XRRMonitorInfo &monitor = monitors[i];
        if (monitor.width <= 0 || monitor.height <= 0) continue;
        ScreenArea area{monitor.x, monitor.y, monitor.width, monitor.height};
        if (monitor.primary) areas.insert(areas.begin(), area);
        else areas.push_back(area);
    }
    XRRFreeMonitors(monitors);
    return areas;
}

std::vector<ScreenArea> XineramaScreens(Display *display)
{
    int event = 0, error = 0;
    if (!ServerHas(display, "XINERAMA") || !XineramaQueryExtension(display, &event, &error) || !XineramaIsActive(display)) return {};
    int count = 0;
    XineramaScreenInfo *screens = XineramaQueryScreens(display, &count);
    if (screens == nullptr) return {};
    std::vector<ScreenArea> areas;
    for (int i = 0; i < count; ++i) {
        if (screens[i].width > 0 && screens[i].height > 0)
            areas.push_back(ScreenArea{screens[i].x_org, screens[i].y_org, screens[i].width, screens[i].height});
    }
    XFree(screens);
    return areas;
}

}  // namespace

std::vector<ScreenArea> X11Monitors(Display *display, int screen)
{
    std::vector<ScreenArea> areas = RandrMonitors(display, screen);
    if (areas.empty()) areas = XineramaScreens(display);
    if (areas.empty()) areas.push_back(ScreenArea{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)});
    return areas;
}

}  // namespace display
