#include "platform/display/x11_monitors.h"

// The requests are made here with Xlib's own request machinery rather than
// through libXrandr and libXinerama: the two ask the server for more than
// this needs (the Generic Event extension, each their own extension query),
// and loading them with libXext and libXrender costs every start-up.
#include <cstring>
#include <vector>

#include <X11/Xlibint.h>
#include <X11/extensions/panoramiXproto.h>
#include <X11/extensions/randrproto.h>
// Xlibint's, which the standard library's own would meet.
#undef min
#undef max

namespace display {

// A reply of one request that Xlib reads while it waits for another one's:
// questions sent one after another then cost one round trip together.
struct PendingReply {
    _XAsyncHandler handler{};
    unsigned long sequence = 0;
    bool read = false;     // its reply or error has been read
    bool arrived = false;  // and it was a reply
    xReply reply{};
};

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
    auto *request =
        reinterpret_cast<Request *>(_XGetRequest(dpy, static_cast<CARD8>(minor), sizeof(Request)));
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

// Takes the reply of the pending request when Xlib reads it.
Bool TakePendingReply(Display *dpy, xReply *reply, char *buffer, int length, XPointer data)
{
    auto *pending = reinterpret_cast<PendingReply *>(data);
    if (X_DPY_GET_LAST_REQUEST_READ(dpy) != pending->sequence) return False;
    pending->read = true;
    DeqAsyncHandler(dpy, &pending->handler);
    // An error goes on to Xlib's error handling.
    if (reply->generic.type == X_Error) return False;
    // Without extra words Xlib hands back the reply where it lies.
    const char *fixed = _XGetAsyncReply(dpy, reinterpret_cast<char *>(&pending->reply), reply,
                                        buffer, length, 0, True);
    memcpy(&pending->reply, fixed, sizeof pending->reply);
    pending->arrived = true;
    return True;
}

// Listens for the reply of the request just queued, which must not have
// been sent yet.
void Expect(Display *dpy, PendingReply *pending)
{
    *pending = PendingReply{};
    pending->sequence = X_DPY_GET_REQUEST(dpy);
    pending->handler.handler = TakePendingReply;
    pending->handler.data = reinterpret_cast<XPointer>(pending);
    pending->handler.next = dpy->async_handlers;
    dpy->async_handlers = &pending->handler;
}

}  // namespace

X11Monitors::X11Monitors(Display *dpy, int screen)
    : display_(dpy), screen_(screen), randrOpcode_(std::make_unique<PendingReply>())
{
    LockDisplay(dpy);
    const size_t nameLength = strlen(RANDR_NAME);
    xQueryExtensionReq *request = nullptr;
    GetReq(QueryExtension, request);
    request->nbytes = static_cast<CARD16>(nameLength);
    request->length += static_cast<CARD16>((nameLength + 3) / 4);
    // Listened for before it goes out: Xlib keeps the replies of requests
    // sent while someone listens.
    Expect(dpy, randrOpcode_.get());
    _XSend(dpy, RANDR_NAME, static_cast<long>(nameLength));
    UnlockDisplay(dpy);
    SyncHandle();
}

X11Monitors::~X11Monitors() = default;

void X11Monitors::Abandon()
{
    if (randrOpcode_->read) return;
    LockDisplay(display_);
    DeqAsyncHandler(display_, &randrOpcode_->handler);
    UnlockDisplay(display_);
    randrOpcode_->read = true;
}

// RandR 1.5's monitors of the screen. The version is announced once, as
// the protocol asks, in the same round trip as the first question for the
// monitors of the root window.
std::vector<ScreenArea> X11Monitors::RandrMonitors()
{
    static_assert(sizeof(xRRMonitorInfo) == sz_xRRMonitorInfo);
    // The opcode's answer has come while the program did other things, or
    // comes now.
    if (!randrOpcode_->read) XSync(display_, False);
    const auto &opcode = reinterpret_cast<const xQueryExtensionReply &>(randrOpcode_->reply);
    // A server older than RandR 1.5, once it has said so, is not asked for
    // monitors again.
    if (!randrOpcode_->arrived || !opcode.present || (randrAsked_ && !randrHasMonitors_)) return {};
    const int major = opcode.major_opcode;
    Display *dpy = display_;
    std::vector<ScreenArea> areas;
    LockDisplay(dpy);
    PendingReply version;
    if (!randrAsked_) {
        if (auto *request = Begin<xRRQueryVersionReq>(dpy, major, X_RRQueryVersion)) {
            request->majorVersion = 1;
            request->minorVersion = 5;
        }
        Expect(dpy, &version);
    }
    if (auto *request = Begin<xRRGetMonitorsReq>(dpy, major, X_RRGetMonitors)) {
        request->window = static_cast<CARD32>(RootWindow(dpy, screen_));
        request->get_active = xTrue;
    }
    xRRGetMonitorsReply monitors{};
    const bool answered = Await(dpy, &monitors);
    if (!randrAsked_) {
        randrAsked_ = true;
        if (!version.read) DeqAsyncHandler(dpy, &version.handler);
        const auto &announced = reinterpret_cast<const xRRQueryVersionReply &>(version.reply);
        randrHasMonitors_ =
            version.arrived && (announced.majorVersion > 1 || announced.minorVersion >= 5);
    }
    if (answered) {
        // What follows the fixed part: each monitor, then its outputs.
        std::vector<unsigned char> rest(static_cast<size_t>(monitors.length) * 4);
        _XRead(dpy, reinterpret_cast<char *>(rest.data()), static_cast<long>(rest.size()));
        size_t at = 0;
        for (CARD32 i = 0;
             randrHasMonitors_ && i < monitors.nmonitors && at + sz_xRRMonitorInfo <= rest.size();
             ++i) {
            xRRMonitorInfo monitor;
            memcpy(&monitor, rest.data() + at, sizeof monitor);
            at += sz_xRRMonitorInfo + 4u * monitor.noutput;
            if (monitor.width == 0 || monitor.height == 0) continue;
            const ScreenArea area{monitor.x, monitor.y, monitor.width, monitor.height};
            if (monitor.primary)
                areas.insert(areas.begin(), area);
            else
                areas.push_back(area);
        }
    }
    UnlockDisplay(dpy);
    SyncHandle();
    return areas;
}

std::vector<ScreenArea> X11Monitors::Areas()
{
    std::vector<ScreenArea> areas = RandrMonitors();
    if (areas.empty()) areas = XineramaScreens(display_);
    if (areas.empty())
        areas.push_back(
            ScreenArea{0, 0, DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)});
    return areas;
}

}  // namespace display
