#include "platform/display/x11_monitors.h"

// The requests are made here with Xlib's own request machinery rather than
// through libXrandr and libXinerama: the two ask the server for more than
// this needs (the Generic Event extension, each their own extension query),
// and loading them with libXext and libXrender costs every start-up.
#include <X11/Xlibint.h>
#include <X11/extensions/panoramiXproto.h>
#include <X11/extensions/randrproto.h>

#include <cstring>
#include <vector>

namespace display {

namespace {

// The major opcode of an extension the server has, 0 when it has none.
int MajorOpcode(Display *display, const char *extension)
{
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(display, extension, &opcode, &event, &error) ? opcode : 0;
}

// Starts a request of an extension; its minor opcode's field is the second
// byte of every extension request. Null when Xlib has no room for it.
template <typename Request>
Request *Begin(Display *dpy, int major, int minor)
{
    auto *request = reinterpret_cast<Request *>(_XGetRequest(dpy, static_cast<CARD8>(minor), sizeof(Request)));
    if (request == nullptr) return nullptr;
    request->reqType = static_cast<CARD8>(major);
    reinterpret_cast<CARD8 *>(request)[1] = static_cast<CARD8>(minor);
    return request;
}

// Waits for the last request's reply and reads its fixed part; false when
// an error came instead.
template <typename Reply>
bool Await(Display *dpy, Reply *reply)
{
    static_assert(sizeof(Reply) == sizeof(xReply), "a reply's fixed part is 32 bytes");
    return _XReply(dpy, reinterpret_cast<xReply *>(reply), 0, xFalse) != 0;
}

// RandR 1.5's monitors of the screen: the version is announced first, as
// the protocol asks, then the monitors of the root window are asked for.
std::vector<ScreenArea> RandrMonitors(Display *dpy, int screen)
{
    static_assert(sizeof(xRRMonitorInfo) == sz_xRRMonitorInfo);
    const int major = MajorOpcode(dpy, RANDR_NAME);
    if (major == 0) return {};
    std::vector<ScreenArea> areas;
    LockDisplay(dpy);
    xRRQueryVersionReply version{};
    if (auto *request = Begin<xRRQueryVersionReq>(dpy, major, X_RRQueryVersion)) {
        request->majorVersion = 1;
        request->minorVersion = 5;
    }
    const bool hasMonitors = Await(dpy, &version) && (version.majorVersion > 1 || version.minorVersion >= 5);
    xRRGetMonitorsReply monitors{};
    if (hasMonitors) {
        if (auto *request = Begin<xRRGetMonitorsReq>(dpy, major, X_RRGetMonitors)) {
            request->window = static_cast<CARD32>(RootWindow(dpy, screen));
            request->get_active = xTrue;
        }
    }
    if (hasMonitors && Await(dpy, &monitors)) {
        // What follows the fixed part: each monitor, then its outputs.
        std::vector<unsigned char> rest(static_cast<size_t>(monitors.length) * 4);
        _XRead(dpy, reinterpret_cast<char *>(rest.data()), static_cast<long>(rest.size()));
        size_t at = 0;
        for (CARD32 i = 0; i < monitors.nmonitors && at + sz_xRRMonitorInfo <= rest.size(); ++i) {
            xRRMonitorInfo monitor;
            memcpy(&monitor, rest.data() + at, sizeof monitor);
            at += sz_xRRMonitorInfo + 4u * monitor.noutput;
            if (monitor.width == 0 || monitor.height == 0) continue;
            const ScreenArea area{monitor.x, monitor.y, monitor.width, monitor.height};
            if (monitor.primary) areas.insert(areas.begin(), area);
            else areas.push_back(area);
        }
    }
    UnlockDisplay(dpy);
    SyncHandle();
    return areas;
}

// Xinerama's screens, while Xinerama is active.
std::vector<ScreenArea> XineramaScreens(Display *dpy)
{
    static_assert(sizeof(xXineramaScreenInfo) == sz_XineramaScreenInfo);
    const int major = MajorOpcode(dpy, PANORAMIX_PROTOCOL_NAME);
    if (major == 0) return {};
    std::vector<ScreenArea> areas;
    LockDisplay(dpy);
    xXineramaIsActiveReply active{};
    Begin<xXineramaIsActiveReq>(dpy, major, X_XineramaIsActive);
    const bool isActive = Await(dpy, &active) && active.state != 0;
    xXineramaQueryScreensReply screens{};
    if (isActive) Begin<xXineramaQueryScreensReq>(dpy, major, X_XineramaQueryScreens);
    if (isActive && Await(dpy, &screens)) {
        for (CARD32 i = 0; i < screens.number; ++i) {
            xXineramaScreenInfo info;
            _XRead(dpy, reinterpret_cast<char *>(&info), sz_XineramaScreenInfo);
            if (info.width > 0 && info.height > 0)
                areas.push_back(ScreenArea{info.x_org, info.y_org, info.width, info.height});
        }
    }
    UnlockDisplay(dpy);
    SyncHandle();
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
