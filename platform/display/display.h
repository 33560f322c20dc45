// The display backend: the little the window manager needs from a real or an
// imagined screen. Native windows are plain rectangles of pixels; the window
// tree, the message queue, focus, capture, menus, dialogs and painting all
// live above this interface, once for every backend.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace display {

typedef uintptr_t NativeWindow;  // 0 is no window

enum class WindowKind {
    Normal,  // a top-level window; the layer draws any frame itself
    Dialog,  // a dialog or message box, drawn by the layer like a normal window
    Popup,   // a menu: no window manager involvement at all
};

// (Named so as not to meet the macros of Xlib's headers.)
enum class EventKind {
    KeyDown,
    KeyUp,
    ButtonDown,
    ButtonUp,
    Motion,
    Exposed,       // part of the window's pixels must be put again
    CloseRequest,  // the window manager asks the window to close
    FocusGained,
    FocusLost,   // the focus went to a window of another program
    Moved,       // the window manager or the user moved or sized the window
    SessionEnd,  // the user's session ends: a logout's signal, or the display is gone
};

enum Modifier : unsigned {
    ShiftDown = 1,
    ControlDown = 2,
    AltDown = 4,
};

struct Event {
    EventKind kind;
    NativeWindow window;
    int x, y;             // pointer position, relative to the window (button, motion)
    int rootX, rootY;     // pointer position on the screen
    int button;           // 1 left, 2 middle, 3 right
    unsigned virtualKey;  // Windows virtual-key code (key events)
    std::string text;     // what the key types, UTF-8; empty if nothing (key down only)
    unsigned modifiers;   // Modifier bits
    struct {
        int x, y, width, height;
    } placed;  // where the window now is on the screen (Moved)
};

// A rectangle of the screen in pixels.
struct ScreenArea {
    int x, y, width, height;
};

// The pointer's shape over a window.
enum class PointerShape {
    Arrow,
    TextBeam,  // over text that can be edited
};

// Every position and size of the interface is in the display's own pixels.
struct Backend {
    // The desktop's scale: the display's pixels, each way, to one pixel of a
    // program laid out for 96 DPI; a whole number from 1.
    virtual int Scale() { return 1; }

    // The monitors that show the screen, the primary one first; never empty
    // (a screen of unknown monitors is one monitor).
    virtual std::vector<ScreenArea> Monitors() = 0;

    // Titles are UTF-8. A new window is hidden.
    virtual NativeWindow Create(WindowKind kind, int x, int y, int width, int height,
                                const char *title) = 0;
    virtual void SetTitle(NativeWindow window, const char *title) = 0;
    // The program's window that owns this one (0: none), told before the
    // window is first shown: the window stays above its owner and has no
    // taskbar entry of its own. While `modal` (the owner is disabled for it),
    // the owner takes no input until this window goes.
    virtual void SetOwner(NativeWindow window, NativeWindow owner, bool modal) = 0;
    // Asks for the window's place and size. A window manager may put it
    // elsewhere: where the window really is comes back as a Moved event.
    virtual void Move(NativeWindow window, int x, int y, int width, int height) = 0;
    // The picture that taskbars and window switchers show for the window:
    // width × height pixels, 0xAARRGGBB, rows from the top.
    virtual void SetIcon(NativeWindow, int /*width*/, int /*height*/, const uint32_t * /*pixels*/)
    {
    }
    // The pointer's shape while it is over the window.
    virtual void SetPointerShape(NativeWindow, PointerShape) {}
    // Shows the window; top-most keeps it above all others, activate gives it
    // the keyboard focus (a window shown before is activated as the user's
    // last action asks, so that a window manager does not take it for a
    // program stealing the focus).
    virtual void Show(NativeWindow window, bool topmost, bool activate) = 0;
    virtual void Hide(NativeWindow window) = 0;
    virtual void Destroy(NativeWindow window) = 0;

    // Puts the rectangle (x, y, width, height) of a 0x00RRGGBB pixel buffer
    // with `stride` pixels a row onto the window at the same place.
    virtual void PutPixels(NativeWindow window, const uint32_t *pixels, int stride, int x, int y,
                           int width, int height) = 0;

    // While grabbed, all pointer and key input goes to the window (open
    // menus, drags).
    virtual void GrabPointer(NativeWindow window) = 0;
    virtual void UngrabPointer() = 0;

    // Waits at most timeoutMs milliseconds (negative: no limit) for an event.
    // Returns false when none came in time.
    virtual bool NextEvent(Event *event, int timeoutMs) = 0;

    // A monotonic clock in milliseconds; timers are due by it.
    virtual uint64_t NowMs() = 0;

    // The warning sound (the display's bell).
    virtual void Beep() {}

    // The clipboard's text, UTF-8: what the program put there or what
    // another program offers; empty when it holds none. Kept in memory
    // unless the display has a clipboard of its own.
    virtual void SetClipboardText(const char *text) { clipboard_ = text != nullptr ? text : ""; }
    virtual std::string ClipboardText() { return clipboard_; }
    // The primary selection's text, UTF-8, in the same way: the text last
    // selected here or in another program, which a middle click pastes.
    virtual void SetPrimaryText(const char *text) { primary_ = text != nullptr ? text : ""; }
    virtual std::string PrimaryText() { return primary_; }

    virtual ~Backend() = default;

private:
    std::string clipboard_, primary_;
};

// The backend in use: the X11 display unless a test installed another. Null
// when no display could be opened (the X11 backend then has said so on
// standard error in one line).
Backend *Current();

// Whether the next Current() opens the X11 display: no test backend is
// installed and the display has not been opened yet.
bool OpensX11Display();

// For in-process tests: replaces the backend in use (null restores the X11
// default). The caller keeps ownership.
void Install(Backend *backend);

}  // namespace display
