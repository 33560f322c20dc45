#include "platform/display/x11_backend.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <errno.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/display/desktop_scale.h"
#include "platform/display/session_end.h"
#include "platform/display/latin1.h"
#include "platform/display/x11_atoms.h"
#include "platform/display/x11_input_method.h"
#include "platform/display/x11_keys.h"
#include "platform/display/x11_monitors.h"
#include "platform/display/x11_selection.h"

namespace display {

namespace {

// The program's name as the C library has it from the command, which X
// programs give as their windows' instance name, and the same with a capital
// as their class, which window managers and taskbars group windows by.
XClassHint ProgramClassHint()
{
    static std::string instance = program_invocation_short_name;
    static std::string programClass = [] {
        std::string name = instance;
        if (!name.empty() && name[0] >= 'a' && name[0] <= 'z')
            name[0] = static_cast<char>(name[0] - 'a' + 'A');
        return name;
    }();
    return XClassHint{instance.data(), programClass.data()};
}

// Requests that fail on a window that went away meanwhile, or a focus set
// before the window manager mapped the window, must not end the program, as
// Xlib's default handler would.
int IgnoreError(Display *, XErrorEvent *) { return 0; }

// A lost connection is the end of the session, not a fault to report: the
// backend notes it and the window manager ends the run (see ConnectionLost).
int QuietIOError(Display *) { return 0; }

uint64_t MonotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000u +
           static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

int ShiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

unsigned ModifiersOf(unsigned state)
{
    unsigned modifiers = 0;
    if (state & ShiftMask) modifiers |= ShiftDown;
    if (state & ControlMask) modifiers |= ControlDown;
    if (state & Mod1Mask) modifiers |= AltDown;
    return modifiers;
}

// The pointer fields of button and motion events, which X gives alike.
template <typename PointerEvent>
void SetPointer(Event *event, const PointerEvent &raw)
{
    event->x = raw.x;
    event->y = raw.y;
    event->rootX = raw.x_root;
    event->rootY = raw.y_root;
    event->modifiers = ModifiersOf(raw.state);
}

// Motif window manager hints: the one way to ask every common window
// manager for no decorations.
struct MotifHints {
    unsigned long flags, functions, decorations;
    long inputMode;
    unsigned long status;
};
constexpr unsigned long kMotifDecorationsFlag = 2;

class X11Backend : public Backend {
public:
    explicit X11Backend(Display *display)
        : display_(display),
          clipboard_(display, RootWindow(display, DefaultScreen(display)), "CLIPBOARD"),
          primary_(display, RootWindow(display, DefaultScreen(display)), "PRIMARY"),
          inputMethod_(display),
          keyCodes_(display),
          monitors_(display, DefaultScreen(display))
    {
        screen_ = DefaultScreen(display_);
        root_ = RootWindow(display_, screen_);
        visual_ = DefaultVisual(display_, screen_);
        depth_ = DefaultDepth(display_, screen_);
        gc_ = XCreateGC(display_, root_, 0, nullptr);
        redShift_ = ShiftOf(visual_->red_mask);
        greenShift_ = ShiftOf(visual_->green_mask);
        blueShift_ = ShiftOf(visual_->blue_mask);
        // The resources came with the connection: reading them costs no
        // round trip.
        scale_ = ScaleOfResources(XResourceManagerString(display_));
        InternAtoms(display_, {{"WM_PROTOCOLS", &wmProtocols_},
                               {"WM_DELETE_WINDOW", &wmDeleteWindow_},
                               {"WM_TAKE_FOCUS", &wmTakeFocus_},
                               {"_NET_WM_PING", &netWmPing_},
                               {"_NET_WM_PID", &netWmPid_},
                               {"_NET_WM_USER_TIME", &netWmUserTime_},
                               {"_NET_WM_ICON", &netWmIcon_},
                               {"_NET_ACTIVE_WINDOW", &netActiveWindow_},
                               {"_NET_WM_NAME", &netWmName_},
                               {"_NET_WM_STATE", &netWmState_},
                               {"_NET_WM_STATE_ABOVE", &netWmStateAbove_},
                               {"_NET_WM_STATE_MODAL", &netWmStateModal_},
                               {"_NET_WM_STATE_SKIP_TASKBAR", &netWmStateSkipTaskbar_},
                               {"_NET_WM_WINDOW_TYPE", &netWmWindowType_},
                               {"_NET_WM_WINDOW_TYPE_DIALOG", &netWmWindowTypeDialog_},
                               {"_MOTIF_WM_HINTS", &motifHints_},
                               {"UTF8_STRING", &utf8String_}});
        XSetErrorHandler(IgnoreError);
        // Xlib's own handling of a lost connection calls exit(1) from inside
        // whatever Xlib call found it. This handler returns instead, which
        // leaves the connection dead and every later call on it doing
        // nothing, so that the run ends through the window manager's end of
        // the session and the program's own exit, with its exit code.
        XSetIOErrorHandler(QuietIOError);
        XSetIOErrorExitHandler(display_, ConnectionLost, this);
        WatchSessionEndSignals();
        char host[256] = {};
        if (gethostname(host, sizeof host - 1) == 0) hostName_ = host;
    }

    ~X11Backend() override
    {
        monitors_.Abandon();
        // What the program put on the clipboard outlives it in a clipboard
        // manager, where one runs.
        if (!lost_) clipboard_.HandOverToManager();
        XFreeGC(display_, gc_);
        XCloseDisplay(display_);
    }

    int Scale() override { return scale_; }

    std::vector<ScreenArea> Monitors() override { return monitors_.Areas(); }

    NativeWindow Create(WindowKind kind, int x, int y, int width, int height,
                        const char *title) override
    {
        XSetWindowAttributes attributes{};
        attributes.background_pixmap = None;
        attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                                ButtonReleaseMask | PointerMotionMask | FocusChangeMask |
                                StructureNotifyMask | VisibilityChangeMask;
        attributes.override_redirect = kind == WindowKind::Popup;
        attributes.save_under = kind == WindowKind::Popup;
        Window window = XCreateWindow(
            display_, root_, x, y, static_cast<unsigned>(Positive(width)),
            static_cast<unsigned>(Positive(height)), 0, depth_, InputOutput, visual_,
            CWBackPixmap | CWEventMask | CWOverrideRedirect | CWSaveUnder, &attributes);
        if (long wanted = inputMethod_.Attach(window))
            XSelectInput(display_, window, attributes.event_mask | wanted);

        XClassHint classHint = ProgramClassHint();
        XSetClassHint(display_, window, &classHint);
        XWMHints wmHints{};
        wmHints.flags = InputHint | StateHint;
        wmHints.input = True;
        wmHints.initial_state = NormalState;
        XSetWMHints(display_, window, &wmHints);
        // A window manager may ask the window to close, hand it the focus,
        // and ping it to tell a hung program from a busy one.
        Atom protocols[] = {wmDeleteWindow_, wmTakeFocus_, netWmPing_};
        XSetWMProtocols(display_, window, protocols, 3);
        SetProcessProperties(window);
        MotifHints motif{kMotifDecorationsFlag, 0, 0, 0, 0};
        XChangeProperty(display_, window, motifHints_, motifHints_, 32, PropModeReplace,
                        reinterpret_cast<unsigned char *>(&motif), 5);
        if (kind == WindowKind::Dialog) {
            XChangeProperty(display_, window, netWmWindowType_, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char *>(&netWmWindowTypeDialog_), 1);
        }
        WindowState &state = windows_[window];
        state.parent = root_;
        state.placed = Placement{x, y, Positive(width), Positive(height)};
        SetPlacementHints(window, x, y, width, height);
        SetTitle(window, title);
        return window;
    }

    void SetTitle(NativeWindow window, const char *title) override
    {
        std::string utf8 = title != nullptr ? title : "";
        std::string latin1 = Latin1Of(utf8);
        XStoreName(display_, window, latin1.c_str());
        XChangeProperty(display_, window, netWmName_, utf8String_, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(utf8.data()),
                        static_cast<int>(utf8.size()));
        XFlush(display_);
    }

    void SetOwner(NativeWindow window, NativeWindow owner, bool modal) override
    {
        auto found = windows_.find(window);
        if (found == windows_.end()) return;
        WindowState &state = found->second;
        if (owner != 0)
            XSetTransientForHint(display_, window, owner);
        else
            XDeleteProperty(display_, window, XA_WM_TRANSIENT_FOR);
        // A window not yet shown gets its states with its map (Show).
        if (state.mapped) {
            if ((owner != 0) != (state.owner != 0))
                SendStateChange(window, netWmStateSkipTaskbar_, owner != 0);
            if (modal != state.modal) SendStateChange(window, netWmStateModal_, modal);
        }
        state.owner = owner;
        state.modal = modal;
        XFlush(display_);
    }

    void Move(NativeWindow window, int x, int y, int width, int height) override
    {
        SetPlacementHints(window, x, y, width, height);
        if (auto found = windows_.find(window); found != windows_.end()) {
            // What the server reports from before this request is stale.
            found->second.moveSerial = NextRequest(display_);
            found->second.placed = Placement{x, y, Positive(width), Positive(height)};
        }
        XMoveResizeWindow(display_, window, x, y, static_cast<unsigned>(Positive(width)),
                          static_cast<unsigned>(Positive(height)));
        XFlush(display_);
    }

    void SetIcon(NativeWindow window, int width, int height, const uint32_t *pixels) override
    {
        if (width <= 0 || height <= 0) return;
        // Items of format 32 are longs to Xlib, whatever their size.
        std::vector<long> icon{width, height};
        icon.insert(icon.end(), pixels,
                    pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
        XChangeProperty(display_, window, netWmIcon_, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char *>(icon.data()),
                        static_cast<int>(icon.size()));
        XFlush(display_);
    }

    void SetPointerShape(NativeWindow window, PointerShape shape) override
    {
        auto found = windows_.find(window);
        if (found == windows_.end() || found->second.shape == shape) return;
        found->second.shape = shape;
        // The arrow is the screen's own pointer; the I-beam is made once,
        // when first needed.
        if (shape == PointerShape::Arrow) {
            XUndefineCursor(display_, window);
        } else {
            if (textBeam_ == None) textBeam_ = XCreateFontCursor(display_, XC_xterm);
            XDefineCursor(display_, window, textBeam_);
        }
        XFlush(display_);
    }

    void Show(NativeWindow window, bool topmost, bool activate) override
    {
        auto found = windows_.find(window);
        if (found == windows_.end()) return;
        WindowState &state = found->second;
        state.topmost = topmost;
        const bool wasMapped = state.mapped;
        if (wasMapped) {
            SendStateChange(window, netWmStateAbove_, topmost);
        } else {
            WriteStates(window, state);
            state.exposed = false;
            // A window made after the user acted (a dialog opened from a
            // menu) is theirs, not one that steals the focus.
            if (lastUserTime_ != 0) SetUserTime(window);
        }
        XMapRaised(display_, window);
        state.mapped = true;
        if (activate) {
            // The focus can only go to a viewable window. A window mapped
            // just now gets it when its MapNotify arrives; one mapped
            // before most likely is viewable (and if the window manager
            // has it unmapped, it gets the focus once mapped again).
            state.focusWhenMapped = true;
            if (wasMapped) Activate(window);
        }
        XFlush(display_);
    }

    void Hide(NativeWindow window) override
    {
        auto found = windows_.find(window);
        if (found == windows_.end()) return;
        // What SetOwner said stays for the next Show.
        WindowState &state = found->second;
        state.mapped = state.focusWhenMapped = state.topmost = state.exposed = false;
        XWithdrawWindow(display_, window, screen_);
        XFlush(display_);
    }

    void Destroy(NativeWindow window) override
    {
        if (windows_.erase(window) == 0) return;
        if (focused_ == window) focused_ = None;
        inputMethod_.Detach(window);
        XDestroyWindow(display_, window);
        XFlush(display_);
    }

    void PutPixels(NativeWindow window, const uint32_t *pixels, int stride, int x, int y, int width,
                   int height) override
    {
        auto found = windows_.find(window);
        if (width <= 0 || height <= 0 || found == windows_.end()) return;
        // A newly mapped window may not be on the screen yet (a window
        // manager maps it when it is ready), and its first Expose asks for
        // all of its pixels: pixels put before that would be put twice.
        if (!found->second.exposed) return;
        const uint32_t *first =
            pixels + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x);
        // Where the screen's pixels are laid out as the surfaces' 0x00RRGGBB
        // (the usual 24-bit visual), the surface rows go out as they are.
        const bool asTheyAre = redShift_ == 16 && greenShift_ == 8 && blueShift_ == 0;
        int bytesPerLine = stride * 4;
        if (!asTheyAre) {
            image_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
            for (int row = 0; row < height; ++row) {
                const uint32_t *source =
                    first + static_cast<size_t>(row) * static_cast<size_t>(stride);
                uint32_t *target =
                    image_.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
                for (int column = 0; column < width; ++column)
                    target[column] = Native(source[column]);
            }
            first = image_.data();
            bytesPerLine = width * 4;
        }
        XImage *image = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0,
                                     const_cast<char *>(reinterpret_cast<const char *>(first)),
                                     static_cast<unsigned>(width), static_cast<unsigned>(height),
                                     32, bytesPerLine);
        if (image == nullptr) return;
        XPutImage(display_, window, gc_, image, 0, 0, x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
        image->data = nullptr;  // the pixels are the caller's or ours
        XDestroyImage(image);
        XFlush(display_);
    }

    void GrabPointer(NativeWindow window) override
    {
        XGrabPointer(display_, window, False,
                     ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                     GrabModeAsync, None, None, CurrentTime);
        XGrabKeyboard(display_, window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
        XFlush(display_);
    }

    void UngrabPointer() override
    {
        XUngrabPointer(display_, CurrentTime);
        XUngrabKeyboard(display_, CurrentTime);
        XFlush(display_);
    }

    bool NextEvent(Event *event, int timeoutMs) override
    {
        uint64_t deadline = timeoutMs > 0 ? NowMs() + static_cast<uint64_t>(timeoutMs) : 0;
        for (;;) {
            if (TakeSessionEnd(event)) return true;
            while (!lost_ && XPending(display_) > 0) {
                XEvent raw;
                XNextEvent(display_, &raw);
                // Presses that are part of a dead-key or Compose sequence
                // belong to the input method.
                inputMethod_.BeforeFiltering(raw);
                NoteUserInput(raw);
                if (XFilterEvent(&raw, None)) continue;
                if (Translate(raw, event)) return true;
            }
            if (timeoutMs == 0) return false;
            if (TakeSessionEnd(event)) return true;
            // The display's connection, and the pipe that a session-ending
            // signal writes to.
            fd_set readable;
            FD_ZERO(&readable);
            int fd = -1;
            if (!lost_) {
                fd = ConnectionNumber(display_);
                FD_SET(fd, &readable);
            }
            if (const int signals = SessionEndSignalFd(); signals >= 0) {
                FD_SET(signals, &readable);
                fd = std::max(fd, signals);
            }
            timeval wait{};
            timeval *limit = nullptr;
            if (timeoutMs > 0) {
                uint64_t now = NowMs();
                if (now >= deadline) return false;
                uint64_t left = deadline - now;
                wait.tv_sec = static_cast<time_t>(left / 1000);
                wait.tv_usec = static_cast<suseconds_t>((left % 1000) * 1000);
                limit = &wait;
            }
            if (select(fd + 1, &readable, nullptr, nullptr, limit) < 0 && errno != EINTR)
                return false;
        }
    }

    uint64_t NowMs() override { return MonotonicMs(); }

    void Beep() override
    {
        XBell(display_, 0);
        XFlush(display_);
    }

    void SetClipboardText(const char *text) override
    {
        clipboard_.Set(text != nullptr ? text : "");
    }
    std::string ClipboardText() override { return clipboard_.Get(); }
    void SetPrimaryText(const char *text) override { primary_.Set(text != nullptr ? text : ""); }
    std::string PrimaryText() override { return primary_.Get(); }

private:
    static void ConnectionLost(Display *, void *backend)
    {
        static_cast<X11Backend *>(backend)->lost_ = true;
    }

    // A signal, or the connection found lost: whichever comes first ends
    // the session, once. A logout often does both; the signals after the
    // end are taken all the same and change nothing.
    bool TakeSessionEnd(Event *event)
    {
        const bool ends = TakeSessionEndSignal() || lost_;
        if (!ends || sessionEnded_) return false;
        sessionEnded_ = true;
        *event = Event{};
        event->kind = EventKind::SessionEnd;
        return true;
    }

    struct Placement {
        int x, y, width, height;
        bool operator==(const Placement &) const = default;
    };

    struct WindowState {
        Window parent = None;  // the root, or the window manager's frame
        // Where the window is: as asked last, then as the server reports.
        Placement placed{};
        unsigned long moveSerial = 0;  // the request that asked for it
        PointerShape shape = PointerShape::Arrow;
        bool mapped = false;
        bool exposed = false;  // since it was last mapped
        bool focusWhenMapped = false;
        bool topmost = false;
        Window owner = 0;
        bool modal = false;
    };

    static int Positive(int size) { return size > 0 ? size : 1; }

    // Position and size hints, so that a window manager places the window
    // where the program put it: the place is the window's own corner, not
    // that of any frame the window manager puts around it.
    void SetPlacementHints(Window window, int x, int y, int width, int height)
    {
        XSizeHints hints{};
        hints.flags = USPosition | PPosition | USSize | PSize | PWinGravity;
        hints.win_gravity = StaticGravity;
        hints.x = x;
        hints.y = y;
        hints.width = Positive(width);
        hints.height = Positive(height);
        XSetWMNormalHints(display_, window, &hints);
    }

    // The states a window manager reads when it maps the window: above
    // others for top-most windows; for owned ones no taskbar entry, and
    // modal while the owner is disabled.
    void WriteStates(Window window, const WindowState &state)
    {
        std::vector<Atom> states;
        if (state.topmost) states.push_back(netWmStateAbove_);
        if (state.modal) states.push_back(netWmStateModal_);
        if (state.owner != 0) states.push_back(netWmStateSkipTaskbar_);
        if (states.empty()) {
            XDeleteProperty(display_, window, netWmState_);
            return;
        }
        XChangeProperty(display_, window, netWmState_, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char *>(states.data()),
                        static_cast<int>(states.size()));
    }

    // Asks the window manager to add or remove one state of a mapped window.
    void SendStateChange(Window window, Atom state, bool add)
    {
        constexpr long kRemove = 0, kAdd = 1;
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = window;
        message.xclient.message_type = netWmState_;
        message.xclient.format = 32;
        message.xclient.data.l[0] = add ? kAdd : kRemove;
        message.xclient.data.l[1] = static_cast<long>(state);
        message.xclient.data.l[3] = 1;  // from a normal application
        XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &message);
    }

    // Who runs the window, so that a window manager can tell a hung program
    // (one that answers no ping) and end it.
    void SetProcessProperties(Window window)
    {
        long pid = static_cast<long>(getpid());
        XChangeProperty(display_, window, netWmPid_, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char *>(&pid), 1);
        XChangeProperty(display_, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(hostName_.data()),
                        static_cast<int>(hostName_.size()));
    }

    // The time of the user's last press on the window, which window managers
    // weigh against others' to decide whether a window may take the focus.
    void SetUserTime(Window window)
    {
        long time = static_cast<long>(lastUserTime_);
        XChangeProperty(display_, window, netWmUserTime_, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char *>(&time), 1);
    }

    void NoteUserInput(const XEvent &raw)
    {
        if (raw.type != KeyPress && raw.type != ButtonPress) return;
        lastUserTime_ = raw.type == KeyPress ? raw.xkey.time : raw.xbutton.time;
        if (windows_.count(raw.xany.window) != 0) SetUserTime(raw.xany.window);
    }

    void Focus(Window window) { XSetInputFocus(display_, window, RevertToParent, CurrentTime); }

    // Gives a mapped window the focus, and asks the window manager to make
    // it the active window, as the program's answer to the user's last
    // action: window managers that prevent focus stealing (mutter, KWin)
    // otherwise put the focus back where they think it belongs.
    void Activate(Window window)
    {
        Focus(window);
        if (lastUserTime_ == 0) return;
        constexpr long kFromApplication = 1;
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = window;
        message.xclient.message_type = netActiveWindow_;
        message.xclient.format = 32;
        message.xclient.data.l[0] = kFromApplication;
        message.xclient.data.l[1] = static_cast<long>(lastUserTime_);
        message.xclient.data.l[2] = static_cast<long>(focused_);
        XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &message);
    }

    // What a window manager asks through WM_PROTOCOLS; true for a close
    // request, which the window manager above handles.
    bool AnswerProtocol(const XClientMessageEvent &message)
    {
        if (message.message_type != wmProtocols_ || message.format != 32) return false;
        const Atom protocol = static_cast<Atom>(message.data.l[0]);
        if (protocol == wmDeleteWindow_) return true;
        if (protocol == wmTakeFocus_) {
            // The window manager's time, so that the server takes it.
            if (auto found = windows_.find(message.window);
                found != windows_.end() && found->second.mapped)
                XSetInputFocus(display_, message.window, RevertToParent,
                               static_cast<Time>(message.data.l[1]));
        } else if (protocol == netWmPing_) {
            XEvent pong{};
            pong.xclient = message;
            pong.xclient.window = root_;
            XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask,
                       &pong);
        }
        XFlush(display_);
        return false;
    }

    // A configure or reparent event of one of the windows: a Moved event
    // when it puts the window somewhere other than where it was.
    bool Placed(Window window, const Placement &now, Event *event)
    {
        auto found = windows_.find(window);
        if (found == windows_.end() || found->second.placed == now) return false;
        found->second.placed = now;
        event->kind = EventKind::Moved;
        event->placed = {now.x, now.y, now.width, now.height};
        return true;
    }

    bool Configured(const XConfigureEvent &configure, Event *event)
    {
        auto found = windows_.find(configure.window);
        if (found == windows_.end() || configure.serial < found->second.moveSerial) return false;
        Placement now = found->second.placed;
        now.width = configure.width;
        now.height = configure.height;
        // A window on the root window is where the event says; a window in
        // a frame is told its place in the frame by the server, and its
        // place on the screen by the window manager's synthetic event.
        if (configure.send_event || found->second.parent == root_) {
            now.x = configure.x;
            now.y = configure.y;
        }
        return Placed(configure.window, now, event);
    }

    bool Reparented(const XReparentEvent &reparent, Event *event)
    {
        auto found = windows_.find(reparent.window);
        if (found == windows_.end()) return false;
        found->second.parent = reparent.parent;
        if (reparent.parent != root_) return false;
        Placement now = found->second.placed;
        now.x = reparent.x;
        now.y = reparent.y;
        return Placed(reparent.window, now, event);
    }

    // Whether a FocusIn of one of the windows already waits in the queue:
    // the focus then moves between them, not to another program.
    bool FocusStaysHere()
    {
        struct Scan {
            const std::map<Window, WindowState> *windows;
            bool found;
        } scan{&windows_, false};
        XEvent ignored;
        XCheckIfEvent(
            display_, &ignored,
            [](Display *, XEvent *queued, XPointer argument) -> Bool {
                auto *scan = reinterpret_cast<Scan *>(argument);
                if (queued->type == FocusIn && queued->xfocus.mode == NotifyNormal &&
                    scan->windows->count(queued->xfocus.window) != 0)
                    scan->found = true;
                return False;
            },
            reinterpret_cast<XPointer>(&scan));
        return scan.found;
    }

    unsigned long Native(uint32_t pixel) const
    {
        unsigned long red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
        return (red << redShift_) | (green << greenShift_) | (blue << blueShift_);
    }

    bool Translate(XEvent &raw, Event *event)
    {
        *event = Event{};
        event->window = raw.xany.window;
        switch (raw.type) {
        case KeyPress:
        case KeyRelease: {
            event->kind = raw.type == KeyPress ? EventKind::KeyDown : EventKind::KeyUp;
            event->modifiers = ModifiersOf(raw.xkey.state);
            if (raw.type == KeyPress) event->text = inputMethod_.TypedText(&raw.xkey);
            event->virtualKey = keyCodes_.Of(&raw.xkey, !event->text.empty());
            return event->virtualKey != 0;
        }
        case ButtonPress:
        case ButtonRelease:
            // Buttons 4 and up are the wheel, which the program does not use.
            if (raw.xbutton.button < Button1 || raw.xbutton.button > Button3) return false;
            event->kind = raw.type == ButtonPress ? EventKind::ButtonDown : EventKind::ButtonUp;
            event->button = static_cast<int>(raw.xbutton.button);
            SetPointer(event, raw.xbutton);
            return true;
        case MotionNotify:
            event->kind = EventKind::Motion;
            SetPointer(event, raw.xmotion);
            return true;
        case Expose:
            if (auto found = windows_.find(raw.xexpose.window); found != windows_.end())
                found->second.exposed = true;
            event->kind = EventKind::Exposed;
            return raw.xexpose.count == 0;
        case ClientMessage:
            event->kind = EventKind::CloseRequest;
            return AnswerProtocol(raw.xclient);
        case ConfigureNotify:
            return Configured(raw.xconfigure, event);
        case ReparentNotify:
            return Reparented(raw.xreparent, event);
        case FocusIn:
        case FocusOut:
            // Focus moves caused by grabs are ours (menus), not the user's.
            if (raw.xfocus.mode != NotifyNormal || raw.xfocus.detail == NotifyPointer) return false;
            inputMethod_.SetFocus(raw.xfocus.window, raw.type == FocusIn);
            if (raw.type == FocusIn) {
                if (windows_.count(raw.xfocus.window) != 0) focused_ = raw.xfocus.window;
                event->kind = EventKind::FocusGained;
                return true;
            }
            if (focused_ == raw.xfocus.window) focused_ = None;
            event->kind = EventKind::FocusLost;
            return !FocusStaysHere();
        case SelectionRequest:
        case SelectionClear:
            if (!clipboard_.Handle(raw)) primary_.Handle(raw);
            return false;
        case MappingNotify:
            keyCodes_.Changed(&raw.xmapping);
            return false;
        case VisibilityNotify:
            if (raw.xvisibility.state != VisibilityUnobscured)
                KeepAboveOthers(raw.xvisibility.window);
            return false;
        case MapNotify: {
            auto found = windows_.find(raw.xmap.window);
            if (found != windows_.end() && found->second.focusWhenMapped) {
                found->second.focusWhenMapped = false;
                Focus(raw.xmap.window);
            }
            return false;
        }
        default:
            return false;
        }
    }

    // Without a window manager nobody honours _NET_WM_STATE_ABOVE: a
    // top-most window that another program's window covers is raised again,
    // and our own windows that were above it go back above it. Windows that
    // are top-most themselves (another run of this program, say) are left
    // above, so that two of them never fight.
    void KeepAboveOthers(Window window)
    {
        auto found = windows_.find(window);
        if (found == windows_.end() || !found->second.topmost) return;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        // Under a window manager our window has been put into a frame of its
        // own, and stacking is the window manager's business.
        if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return;
        if (children != nullptr) XFree(children);
        if (parent != root_ || !XQueryTree(display_, root_, &root, &parent, &children, &count))
            return;
        std::vector<Window> ownAbove;
        bool coveredByOther = false, seen = false;
        for (unsigned i = 0; i < count; ++i) {
            if (children[i] == window) {
                seen = true;
            } else if (seen && windows_.count(children[i]) != 0) {
                ownAbove.push_back(children[i]);
            } else if (seen && Overlaps(window, children[i]) && !MarkedAbove(children[i])) {
                coveredByOther = true;
            }
        }
        if (children != nullptr) XFree(children);
        if (!coveredByOther) return;
        XRaiseWindow(display_, window);
        for (Window own : ownAbove) XRaiseWindow(display_, own);
        XFlush(display_);
    }

    bool Overlaps(Window a, Window b)
    {
        XWindowAttributes first{}, second{};
        if (!XGetWindowAttributes(display_, a, &first) ||
            !XGetWindowAttributes(display_, b, &second))
            return false;
        if (second.map_state != IsViewable) return false;
        return first.x < second.x + second.width + 2 * second.border_width &&
               second.x < first.x + first.width + 2 * first.border_width &&
               first.y < second.y + second.height + 2 * second.border_width &&
               second.y < first.y + first.height + 2 * first.border_width;
    }

    bool MarkedAbove(Window window)
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(display_, window, netWmState_, 0, 32, False, XA_ATOM, &type, &format,
                               &items, &after, &data) != Success ||
            data == nullptr)
            return false;
        bool above = false;
        if (format == 32) {
            const Atom *atoms = reinterpret_cast<const Atom *>(data);
            for (unsigned long i = 0; i < items; ++i) above = above || atoms[i] == netWmStateAbove_;
        }
        XFree(data);
        return above;
    }

    Display *display_;
    int screen_;
    Window root_;
    Visual *visual_;
    int depth_;
    GC gc_;
    int redShift_, greenShift_, blueShift_;
    Atom wmProtocols_, wmDeleteWindow_, netWmName_, netWmState_, netWmStateAbove_, motifHints_,
        utf8String_;
    Atom netWmStateModal_, netWmStateSkipTaskbar_, netWmWindowType_, netWmWindowTypeDialog_;
    Atom wmTakeFocus_, netWmPing_, netWmPid_, netWmUserTime_, netWmIcon_, netActiveWindow_;
    std::string hostName_;
    Time lastUserTime_ = 0;  // of the user's last key or button press
    Window focused_ = None;  // the window that has the focus, when one of these
    Cursor textBeam_ = None;
    std::map<Window, WindowState> windows_;
    bool lost_ = false;
    bool sessionEnded_ = false;  // reported as a SessionEnd event
    std::vector<uint32_t> image_;
    X11Selection clipboard_, primary_;
    X11InputMethod inputMethod_;
    X11KeyCodes keyCodes_;
    // Its first question goes out with the atoms' and is answered while
    // the first window is made.
    X11Monitors monitors_;
    int scale_ = 1;
};

}  // namespace

std::unique_ptr<Backend> OpenX11Display()
{
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open display \"%s\"\n", program_invocation_short_name,
                     XDisplayName(nullptr));
        return nullptr;
    }
    // The surfaces are 24-bit colour; other visuals are not supported.
    Visual *visual = DefaultVisual(display, DefaultScreen(display));
    if (visual->c_class != TrueColor || DefaultDepth(display, DefaultScreen(display)) < 24) {
        std::fprintf(stderr, "%s: display \"%s\" has no 24-bit true-colour visual\n",
                     program_invocation_short_name, XDisplayName(nullptr));
        XCloseDisplay(display);
        return nullptr;
    }
    return std::make_unique<X11Backend>(display);
}

}  // namespace display
