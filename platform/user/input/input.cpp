// Mouse and keyboard input: which window an event is for, and the message
// it becomes. A disabled window gets neither: a press on it, or the focus
// that a window manager gives it, goes to the dialog that disabled it.
#include "platform/user/input/input.h"

#include "platform/user/windows/focus.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/double_click.h"
#include "platform/user/input/key_state.h"
#include "platform/user/input/key_text.h"
#include "platform/user/windows/placement.h"
#include "platform/user/windows/window.h"

namespace {

// Screen position from the latest pointer event; key and close messages carry it too, since Made
// copies it into each MSG.
POINT pointer = {0, 0};
WPARAM buttonsDown = 0;  // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON

constexpr LPARAM kAltContext = 1L << 29;
constexpr LPARAM kKeyWasDown = 1L << 30;
constexpr LPARAM kKeyReleased = 1L << 31;

// Gives null for an event that names no window or one not in AllWindows, so callers must handle
// events without a top-level window.
WindowObject *TopLevelOfNative(display::NativeWindow native)
{
    if (native == 0) return nullptr;
    for (WindowObject *window : AllWindows()) {
        if (window->native == native) return window;
    }
    return nullptr;
}

// The deepest shown, enabled child under the point; a point over a disabled
// child belongs to its parent, as on Windows.
WindowObject *WindowAt(WindowObject *window, POINT screen)
{
    // The first child that qualifies wins and the search goes down into it alone, so the order of
    // `children` decides between overlapping siblings.
    for (WindowObject *child : window->children) {
        RECT rect = ScreenRectOf(child);
        if (IsShown(child) && !(child->style & WS_DISABLED) && PtInRect(&rect, screen))
            return WindowAt(child, screen);
    }
    return window;
}

WPARAM ButtonBit(int button)
{
    switch (button) {
    case 1:
        return MK_LBUTTON;
    case 2:
        return MK_MBUTTON;
    case 3:
        return MK_RBUTTON;
    default:
        return 0;
    }
}

UINT ButtonMessage(display::EventKind kind, int button, bool client)
{
    if (kind == display::EventKind::Motion) return client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
    bool down = kind == display::EventKind::ButtonDown;
    switch (button) {
    case 1:
        return client ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP)
                      : (down ? WM_NCLBUTTONDOWN : WM_NCLBUTTONUP);
    case 2:
        return client ? (down ? WM_MBUTTONDOWN : WM_MBUTTONUP)
                      : (down ? WM_NCMBUTTONDOWN : WM_NCMBUTTONUP);
    default:
        return client ? (down ? WM_RBUTTONDOWN : WM_RBUTTONUP)
                      : (down ? WM_NCRBUTTONDOWN : WM_NCRBUTTONUP);
    }
}

// Stamps the message with the display's clock and the stored pointer, so PointerMessage must
// update `pointer` before it calls this.
MSG Made(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MSG{window, message, wParam, lParam, static_cast<DWORD>(ClockMs()), pointer};
}

// A press on an inactive top-level window activates it, unless the window
// answers WM_MOUSEACTIVATE otherwise; false when the press is to be eaten.
bool MouseActivate(WindowObject *target, LRESULT hit, const display::Event &event)
{
    WindowObject *clicked = TopLevelOf(target);
    if (GetActiveWindow() == clicked->handle) return true;
    HWND handle = target->handle, clickedHandle = clicked->handle;
    LRESULT answer =
        SendMessageA(handle, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(clickedHandle),
                     MAKELPARAM(hit, ButtonMessage(event.kind, event.button, hit == HTCLIENT)));
    if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) &&
        (clicked = LookUpWindow(clickedHandle)) != nullptr)
        ActivateWindow(clicked);
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT &&
           LookUpWindow(handle) != nullptr;
}

bool PointerMessage(const display::Event &event, WindowObject *topLevel, MSG *made)
{
    pointer = POINT{event.rootX, event.rootY};
    WPARAM bit = ButtonBit(event.button);
    if (event.kind == display::EventKind::ButtonDown) buttonsDown |= bit;
    if (event.kind == display::EventKind::ButtonUp) buttonsDown &= ~bit;

    WindowObject *target = LookUpWindow(GetCapture());
    bool captured = target != nullptr;
    LRESULT hit = HTCLIENT;
    // Captured input follows the pointer on the screen. Otherwise the point
    // is where the event lies in its window, wherever the window manager has
    // put the window meanwhile.
    POINT at = pointer;
    if (!captured) {
        if (topLevel == nullptr) return false;
        at = POINT{topLevel->rect.left + event.x, topLevel->rect.top + event.y};
        target = WindowAt(topLevel, at);
        HWND handle = target->handle;
        hit = SendMessageA(handle, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
        // A transparent window lets the point through to its parent.
        while (hit == HTTRANSPARENT && (target = LookUpWindow(handle)) != nullptr &&
               target->parent != nullptr) {
            target = target->parent;
            handle = target->handle;
            hit = SendMessageA(handle, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
        }
        if ((target = LookUpWindow(handle)) == nullptr) return false;
    }
    const bool pressed = event.kind == display::EventKind::ButtonDown;
    const UINT mouseMessage = ButtonMessage(event.kind, event.button, hit == HTCLIENT);
    if (!AcceptsInput(target)) {
        // A press on a window that a dialog disabled: the window's cursor
        // handling beeps, and the dialog comes forward.
        if (!captured && pressed) {
            HWND handle = target->handle;
            ChooseCursor(target, HTERROR, mouseMessage);
            if ((target = LookUpWindow(handle)) != nullptr)
                ActivateEnabledPopup(TopLevelOf(target));
        }
        return false;
    }
    if (hit == HTNOWHERE || hit == HTERROR) return false;
    if (!captured && pressed && !MouseActivate(target, hit, event)) return false;
    if (!captured && event.kind != display::EventKind::ButtonUp) {
        HWND handle = target->handle;
        ChooseCursor(target, hit, mouseMessage);
        if ((target = LookUpWindow(handle)) == nullptr) return false;
    }

    WPARAM keys = buttonsDown;
    if (event.modifiers & display::ShiftDown) keys |= MK_SHIFT;
    if (event.modifiers & display::ControlDown) keys |= MK_CONTROL;
    if (hit == HTCLIENT) {
        RECT client = ClientScreenRectOf(target);
        UINT message = ButtonMessage(event.kind, event.button, true);
        if (event.kind == display::EventKind::ButtonDown)
            message =
                ClassifyButtonDown(target->handle, message, pointer, static_cast<DWORD>(ClockMs()));
        *made =
            Made(target->handle, message, keys, MAKELPARAM(at.x - client.left, at.y - client.top));
    } else {
        *made = Made(target->handle, ButtonMessage(event.kind, event.button, false),
                     static_cast<WPARAM>(hit), MAKELPARAM(at.x, at.y));
    }
    return true;
}

bool KeyMessage(const display::Event &event, WindowObject *topLevel, MSG *made)
{
    // Keys that reach a disabled window before its dialog has the focus
    // back are the dialog's.
    if (topLevel != nullptr && !AcceptsInput(topLevel)) topLevel = EnabledPopupOf(topLevel);
    if (topLevel == nullptr) return false;
    WindowObject *target = LookUpWindow(GetFocus());
    if (target == nullptr || TopLevelOf(target) != topLevel) target = topLevel;
    if (!AcceptsInput(target)) return false;
    NoteKeyModifiers(event.modifiers);
    bool down = event.kind == display::EventKind::KeyDown;
    bool alt = (event.modifiers & display::AltDown) != 0;
    LPARAM lParam = 1;
    if (down)
        lParam |= static_cast<LPARAM>(RememberTypedText(event.virtualKey, event.text.c_str()))
                  << 16;
    else
        lParam |= kKeyWasDown | kKeyReleased;
    if (alt) lParam |= kAltContext;
    UINT message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    *made = Made(target->handle, message, event.virtualKey, lParam);
    return true;
}

}  // namespace

bool MessageOfDisplayEvent(const display::Event &event, MSG *message)
{
    WindowObject *topLevel = TopLevelOfNative(event.window);
    switch (event.kind) {
    case display::EventKind::Exposed:
        if (topLevel != nullptr)
            PutSurface(topLevel, RECT{0, 0, topLevel->surface.width, topLevel->surface.height});
        return false;
    case display::EventKind::CloseRequest:
        if (topLevel == nullptr || !AcceptsInput(topLevel)) return false;
        *message = Made(topLevel->handle, WM_CLOSE, 0, 0);
        return true;
    case display::EventKind::FocusGained:
        // The user gave one of our windows the focus through the window
        // manager.
        if (topLevel == nullptr) return false;
        if (!AcceptsInput(topLevel))
            ActivateEnabledPopup(topLevel);
        else if (GetActiveWindow() != topLevel->handle)
            ActivateWindow(topLevel);
        return false;
    case display::EventKind::FocusLost:
        if (topLevel != nullptr && GetActiveWindow() == topLevel->handle) ApplicationDeactivated();
        return false;
    case display::EventKind::Moved:
        if (topLevel != nullptr)
            WindowPlacedByDisplay(
                topLevel, RECT{event.placed.x, event.placed.y, event.placed.x + event.placed.width,
                               event.placed.y + event.placed.height});
        return false;
    case display::EventKind::SessionEnd:
        // The queue ends the session before it asks for a message.
        return false;
    case display::EventKind::ButtonDown:
    case display::EventKind::ButtonUp:
    case display::EventKind::Motion:
        return PointerMessage(event, topLevel, message);
    case display::EventKind::KeyDown:
    case display::EventKind::KeyUp:
        return KeyMessage(event, topLevel, message);
    }
    return false;
}

// Tests three ranges of message numbers. WM_CHAR and WM_SYSCHAR lie in the keyboard range and
// count as input; WM_MOUSEWHEEL lies past the mouse range and does not.
bool IsInputMessage(UINT message)
{
    return (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONUP) ||
           (message >= WM_KEYDOWN && message <= WM_SYSCHAR) ||
           (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK);
}

POINT PointerPosition() { return pointer; }

// Reads 0 while there is no display, so times taken then show no passing of time.
uint64_t ClockMs()
{
    display::Backend *backend = display::Current();
    return backend != nullptr ? backend->NowMs() : 0;
}
