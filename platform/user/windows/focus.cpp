// SetFocus, GetFocus, GetActiveWindow, SetActiveWindow, SetCapture,
// ReleaseCapture, GetCapture, EnableWindow and IsWindowEnabled.
#include "platform/user/windows/focus.h"

#include "platform/user/windows/window.h"

namespace {

// The state is kept as handles, not pointers, because a procedure called in between may destroy
// the window. A handle is looked up again before its window is used.
HWND active = nullptr;
HWND focus = nullptr;
HWND capture = nullptr;

// Climbs the parents from the handle's window. A window contains itself, and a handle that finds
// no window gives false.
bool Contains(WindowObject *ancestor, HWND handle)
{
    for (WindowObject *window = LookUpWindow(handle); window != nullptr; window = window->parent) {
        if (window == ancestor) return true;
    }
    return false;
}

// Whether `owner` owns the window, directly or through its other owners.
bool Owns(const WindowObject *owner, const WindowObject *window)
{
    // Starting at the window's owner means that a window does not own itself.
    for (const WindowObject *up = window->owner; up != nullptr; up = up->owner) {
        if (up == owner) return true;
    }
    return false;
}

// The display gives a shown top-level window's native window the input
// focus.
void GiveDisplayFocus(WindowObject *window)
{
    if (display::Backend *backend = display::Current(); backend != nullptr && IsShown(window))
        backend->Show(window->native, window->topmost, true);
}

// The windows that `owner` owns are modal while it is disabled.
void TellDisplayOfOwned(WindowObject *owner)
{
    for (WindowObject *window : AllWindows()) {
        if (window->owner == owner) TellDisplayOfOwner(window);
    }
}

// The second lookup is needed because the WM_NCACTIVATE handler may have destroyed the window.
void Deactivate(HWND handle, HWND next)
{
    if (WindowObject *window = LookUpWindow(handle)) {
        CallProcedure(window, WM_NCACTIVATE, FALSE, 0);
        if (WindowObject *still = LookUpWindow(handle))
            CallProcedure(still, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(next));
    }
}

}  // namespace

// Stores the new handle before any message goes out, so handlers already see the new active window
// and the test below can notice a nested activation. The old window is told first, then the new
// one.
void ActivateWindow(WindowObject *topLevel)
{
    if (topLevel == nullptr || !IsTopLevel(topLevel)) return;
    HWND handle = topLevel->handle;
    if (active == handle) return;
    HWND previous = active;
    active = handle;
    Deactivate(previous, handle);
    WindowObject *window = LookUpWindow(handle);
    // The old window's handlers may have destroyed the new window or activated another. Stopping
    // here lets that later choice stand.
    if (window == nullptr || active != handle) return;
    GiveDisplayFocus(window);
    CallProcedure(window, WM_NCACTIVATE, TRUE, 0);
    if (WindowObject *still = LookUpWindow(handle))
        CallProcedure(still, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
}

// The active window wins if it qualifies. Otherwise the last match in the order of AllWindows is
// taken, as the loop does not stop at the first. Ownership counts through several levels.
WindowObject *EnabledPopupOf(WindowObject *disabled)
{
    WindowObject *activeWindow = LookUpWindow(active);
    if (activeWindow != nullptr && Owns(disabled, activeWindow) && AcceptsInput(activeWindow))
        return activeWindow;
    WindowObject *found = nullptr;
    for (WindowObject *window : AllWindows()) {
        if (IsTopLevel(window) && IsShown(window) && AcceptsInput(window) && Owns(disabled, window))
            found = window;
    }
    return found;
}

// ActivateWindow returns early for the window that is already active, so that case has to ask for
// the display's focus itself.
void ActivateEnabledPopup(WindowObject *disabled)
{
    WindowObject *popup = EnabledPopupOf(disabled);
    if (popup == nullptr) return;
    // Already active, it gets the display's focus back from the disabled
    // window that the window manager gave it to.
    if (popup->handle == active)
        GiveDisplayFocus(popup);
    else
        ActivateWindow(popup);
}

// Passes on the owner's disabled state as it is now, so it has to run again whenever that state
// changes, as EnableWindow does. Without an owner it passes 0 and false.
void TellDisplayOfOwner(WindowObject *owned)
{
    display::Backend *backend = display::Current();
    if (backend == nullptr || owned->native == 0) return;
    WindowObject *owner = owned->owner;
    backend->SetOwner(owned->native, owner != nullptr ? owner->native : 0,
                      owner != nullptr && (owner->style & WS_DISABLED));
}

void ApplicationDeactivated()
{
    if (active == nullptr) return;
    HWND handle = active;
    active = nullptr;
    Deactivate(handle, nullptr);
    // A handler of the messages above may have activated a window again; the focus is then left
    // alone.
    if (focus != nullptr && active == nullptr) SetFocus(nullptr);
}

void WindowHidden(WindowObject *window)
{
    if (capture != nullptr && Contains(window, capture)) ReleaseCapture();
    if (focus != nullptr && Contains(window, focus)) SetFocus(nullptr);
    if (active == window->handle) {
        HWND handle = window->handle;
        active = nullptr;
        Deactivate(handle, nullptr);
        // The handlers may have destroyed the window, so its owner is read only after a new
        // lookup.
        WindowObject *hidden = LookUpWindow(handle);
        WindowObject *owner = hidden != nullptr ? hidden->owner : nullptr;
        if (owner != nullptr && IsShown(owner) && AcceptsInput(owner)) ActivateWindow(owner);
    }
}

// Sends no messages and compares only this window's own handle, not those of its children.
void ForgetWindow(WindowObject *window)
{
    if (active == window->handle) active = nullptr;
    if (focus == window->handle) focus = nullptr;
    if (capture == window->handle) capture = nullptr;
}

// A disabled parent blocks its children too, even if their own style is enabled. Owners are not
// asked.
bool AcceptsInput(const WindowObject *window)
{
    for (; window != nullptr; window = window->parent) {
        if (window->style & WS_DISABLED) return false;
    }
    return true;
}

HWND WINAPI SetFocus(HWND handle)
{
    HWND previous = focus;
    if (handle == nullptr) {
        // Clearing the focus leaves the active window as it is.
        focus = nullptr;
        if (WindowObject *old = LookUpWindow(previous)) CallProcedure(old, WM_KILLFOCUS, 0, 0);
        return previous;
    }
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    WindowObject *topLevel = TopLevelOf(window);
    if (active != topLevel->handle) ActivateWindow(topLevel);
    // Activation runs handlers that may have moved the focus or destroyed the window, so the focus
    // is read anew and the handle checked again.
    previous = focus;
    if (previous == handle || LookUpWindow(handle) == nullptr) return previous;
    focus = handle;
    if (WindowObject *old = LookUpWindow(previous))
        CallProcedure(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    // If the WM_KILLFOCUS handler set the focus elsewhere, this window no longer has it and is not
    // told that it does.
    if (WindowObject *now = LookUpWindow(handle); now != nullptr && focus == handle)
        CallProcedure(now, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND WINAPI GetFocus(void) { return focus; }

HWND WINAPI GetActiveWindow(void) { return active; }

// A child's handle activates its top-level window. A null result means either an unknown handle or
// that no window was active before.
HWND WINAPI SetActiveWindow(HWND handle)
{
    HWND previous = active;
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) return nullptr;
    ActivateWindow(TopLevelOf(window));
    return previous;
}

HWND WINAPI SetCapture(HWND handle)
{
    HWND previous = capture;
    // A handle that names no window leaves nothing captured.
    capture = LookUpWindow(handle) != nullptr ? handle : nullptr;
    return previous;
}

BOOL WINAPI ReleaseCapture(void)
{
    HWND previous = capture;
    // Cleared before the message, so a handler that captures the mouse again keeps its capture.
    capture = nullptr;
    if (WindowObject *window = LookUpWindow(previous))
        CallProcedure(window, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture(void) { return capture; }

BOOL WINAPI EnableWindow(HWND handle, BOOL enable)
{
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) return FALSE;
    bool wasDisabled = (window->style & WS_DISABLED) != 0;
    if (enable && wasDisabled) {
        window->style &= ~static_cast<DWORD>(WS_DISABLED);
        TellDisplayOfOwned(window);
        CallProcedure(window, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        // The style changes first, so handlers run by the release of capture and focus already
        // find the window disabled. WM_ENABLE comes last, after a new lookup. A call that changes
        // nothing sends nothing.
        window->style |= WS_DISABLED;
        TellDisplayOfOwned(window);
        if (capture != nullptr && Contains(window, capture)) ReleaseCapture();
        if (focus != nullptr && Contains(window, focus)) SetFocus(nullptr);
        if (WindowObject *still = LookUpWindow(handle)) CallProcedure(still, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

// Looks at the window's own style only, unlike AcceptsInput, which includes the parents.
BOOL WINAPI IsWindowEnabled(HWND handle)
{
    WindowObject *window = LookUpWindow(handle);
    return window != nullptr && !(window->style & WS_DISABLED);
}
