// CreateWindowExA, DestroyWindow and the window's relations, data and text.
#include <algorithm>
#include <cstring>

#include "platform/geometry.h"
#include "platform/gdi/font_faces.h"
#include "platform/user/text/ansi_text.h"
#include "platform/user/windows/desktop_scale.h"
#include "platform/user/windows/focus.h"
#include "platform/user/windows/taskbar_icon.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_gone.h"

namespace {

// Copies handles, not pointers, because the callers run window procedures during their walk. A
// window freed meanwhile then looks up as null, where a pointer to it would dangle.
std::vector<HWND> HandlesOf(const std::vector<WindowObject *> &windows)
{
    std::vector<HWND> handles;
    handles.reserve(windows.size());
    for (const WindowObject *window : windows) handles.push_back(window->handle);
    return handles;
}

// An owner keeps no list of what it owns, so this scans all live windows. The result is a copy,
// since destroying the windows in it changes the live list.
std::vector<HWND> OwnedBy(const WindowObject *owner)
{
    std::vector<HWND> owned;
    for (const WindowObject *window : AllWindows()) {
        if (window->owner == owner) owned.push_back(window->handle);
    }
    return owned;
}

// WM_DESTROY goes to a window before its children, while they all still
// exist.
void SendDestroy(HWND handle)
{
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) return;
    // Set on children too as the recursion reaches them, so a DestroyWindow call from their own
    // WM_DESTROY handler returns at once and starts no second teardown.
    window->destroying = true;
    CallProcedure(window, WM_DESTROY, 0, 0);
    // The handler may have freed the window, so the old pointer is not used again before a new
    // lookup.
    window = LookUpWindow(handle);
    if (window == nullptr) return;
    for (HWND child : HandlesOf(window->children)) SendDestroy(child);
}

// WM_NCDESTROY goes to children first; then the window goes.
void FreeTree(HWND handle)
{
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) return;
    // Each child erases itself from window->children as it goes, so the loop must run over a copy.
    for (HWND child : HandlesOf(window->children)) FreeTree(child);
    window = LookUpWindow(handle);
    if (window == nullptr) return;
    CallProcedure(window, WM_NCDESTROY, 0, 0);
    window = LookUpWindow(handle);
    if (window == nullptr) return;
    ForgetWindow(window);
    // The hooks get only the handle. It still resolves at this point, because the object is
    // released last.
    TellThatWindowWent(handle);
    // An owned window can still be alive here, for one if a handler created it after DestroyWindow
    // took its list. Clearing the link keeps it from pointing to freed memory.
    for (WindowObject *other : AllWindows()) {
        if (other->owner == window) other->owner = nullptr;
    }
    if (window->parent != nullptr) std::erase(window->parent->children, window);
    if (window->native != 0) {
        if (display::Backend *backend = display::Current()) backend->Destroy(window->native);
    }
    // Must stay last: the steps above still read the object's parent and native window.
    ReleaseWindow(window);
}

// Gives the address of size bytes in the window's extra bytes, or null unless all of them fit.
// With 8 extra bytes, index 4 passes for size 4 (8 > 8 is false) but fails for size 8 (12 > 8).
// The negative test comes first, as the cast would turn -1 into a huge number. The address may be
// unaligned for LONG_PTR, so callers copy with memcpy and do not dereference it.
LONG_PTR *ExtraSlot(WindowObject *window, int index, size_t size)
{
    if (index < 0 || static_cast<size_t>(index) + size > window->extraBytes.size()) return nullptr;
    return reinterpret_cast<LONG_PTR *>(window->extraBytes.data() + index);
}

}  // namespace

// Checks the class and the parent, builds the object, gives a top-level window its native window
// and surface, and only then sends WM_NCCREATE and WM_CREATE. Program code runs from the first
// message on, so after each one the window is looked up again by handle.
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parentHandle, HMENU menu,
                            HINSTANCE instance, LPVOID param)
{
    const WindowClass *windowClass = FindWindowClass(className);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    WindowObject *parent = nullptr, *owner = nullptr;
    if (parentHandle != nullptr && parentHandle != DesktopHandle()) {
        WindowObject *given = LookUpWindow(parentHandle);
        if (given == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        // The same argument means two things: a WS_CHILD window gets it as parent, another window
        // gets the top-level window above it as owner. An owner set here is therefore never a
        // child window.
        if (style & WS_CHILD)
            parent = given;
        else
            owner = TopLevelOf(given);
    } else if (style & WS_CHILD) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // The first window opens the X display and waits on the server; the
    // system font, which the first paint needs, loads meanwhile.
    const bool opensDisplay = display::OpensX11Display();
    if (opensDisplay) LoadFaceAhead(FontFaceKind::System);
    display::Backend *backend = display::Current();
    // On a scaled desktop the first paint draws the face at its scaled size
    // as well; it loads while the window is made.
    if (opensDisplay && DesktopScale() > 1) LoadFaceAhead(FontFaceKind::System, DesktopScale());
    // A child draws into the surface of its top-level window, so only a top-level window needs the
    // display.
    if (parent == nullptr && backend == nullptr) return nullptr;

    // CW_USEDEFAULT in x drops y as well, and in width drops height: x = CW_USEDEFAULT with y = 50
    // places the window at 0, 0.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
    // A negative size becomes 0, so that the rectangle is empty and not inverted.
    width = std::max(width, 0);
    height = std::max(height, 0);

    auto created = std::make_unique<WindowObject>();
    created->windowClass = windowClass;
    created->procedure = windowClass->procedure;
    // The window starts hidden whatever the caller asked for. ShowWindow at the end sets it
    // visible, once creation has succeeded; the CREATESTRUCTA still carries the style as given.
    created->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    created->exStyle = exStyle;
    created->instance = instance;
    created->id = parent != nullptr ? reinterpret_cast<LONG_PTR>(menu) : 0;
    created->extraBytes.assign(static_cast<size_t>(windowClass->windowExtra), 0);
    created->text = windowName != nullptr ? windowName : "";
    created->parent = parent;
    created->owner = owner;
    created->rect = RECT{x, y, x + width, y + height};
    created->topmost = (exStyle & WS_EX_TOPMOST) != 0;
    created->closeEnabled = !(windowClass->style & CS_NOCLOSE);
    WindowObject *window = AdoptWindow(std::move(created));
    if (window == nullptr) {
        SetLastError(ERROR_NO_MORE_USER_HANDLES);
        return nullptr;
    }
    // Kept apart from the pointer, which may dangle once a procedure has run.
    HWND handle = window->handle;
    if (parent != nullptr) {
        parent->children.push_back(window);
    } else {
        // The native window gets the rectangle converted for the display, while the surface keeps
        // the program's own width and height and holds the scale beside them.
        const RECT onDisplay = DisplayRect(window->rect);
        window->native = backend->Create(windowClass->nativeKind, onDisplay.left, onDisplay.top,
                                         Width(onDisplay), Height(onDisplay),
                                         Utf8FromAnsi(window->text).c_str());
        window->surface.scale = DesktopScale();
        window->surface.Resize(width, height);
        ShowClassIconInTaskbar(window);
        if (owner != nullptr) TellDisplayOfOwner(window);
    }

    CREATESTRUCTA create{
        param,      instance,  menu,   parentHandle, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    // The order of the tests matters. WM_NCCREATE refuses with 0 and WM_CREATE with -1, so a 0
    // from WM_CREATE is success. The lookup between them keeps WM_CREATE from going to a window
    // that the first message freed.
    if (CallProcedure(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == 0 ||
        LookUpWindow(handle) == nullptr ||
        CallProcedure(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    // The window may have destroyed itself while it was being created.
    if (LookUpWindow(handle) == nullptr) return nullptr;
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    return handle;
}

// Works in passes: owned windows, hiding, WM_DESTROY from the top down, then WM_NCDESTROY and
// freeing from the bottom up. For a window A with a child B the messages run WM_DESTROY to A, to
// B, then WM_NCDESTROY to B, to A.
BOOL WINAPI DestroyWindow(HWND handle)
{
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A nested call from a handler reports success and leaves the work to the call already
    // running.
    if (window->destroying) return TRUE;
    window->destroying = true;
    // Windows owned by this one go first, as on Windows.
    for (HWND owned : OwnedBy(window)) DestroyWindow(owned);
    // Destroying the owned windows ran program code, so this window may be gone by now.
    // SendDestroy and FreeTree below make the same check themselves.
    if (LookUpWindow(handle) != nullptr && IsWindowVisible(handle)) {
        SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SendDestroy(handle);
    FreeTree(handle);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND handle)
{
    // The desktop handle has no window object, so the lookup alone would deny it.
    return LookUpWindow(handle) != nullptr || handle == DesktopHandle();
}

// An owned window without WS_POPUP gets null here, although GWLP_HWNDPARENT still names its owner.
HWND WINAPI GetParent(HWND handle)
{
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) return nullptr;
    if (window->parent != nullptr) return window->parent->handle;
    // A popup's parent is its owner.
    if ((window->style & WS_POPUP) && window->owner != nullptr) return window->owner->handle;
    return nullptr;
}

HWND WINAPI GetWindow(HWND handle, UINT relation)
{
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) return nullptr;
    if (relation == GW_OWNER) return window->owner != nullptr ? window->owner->handle : nullptr;
    if (relation == GW_CHILD)
        return window->children.empty() ? nullptr : window->children.front()->handle;
    // Top-level windows are in no children list, so the sibling relations give null for them.
    if (window->parent == nullptr) return nullptr;
    const std::vector<WindowObject *> &siblings = window->parent->children;
    // Siblings lie top of the z-order first, so next means further down. With children A, B, C,
    // GW_HWNDNEXT of B is C, GW_HWNDPREV is A, and C has no next. The steps below rely on the
    // window being in its parent's list.
    auto at = std::find(siblings.begin(), siblings.end(), window);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.front()->handle;
    case GW_HWNDLAST:
        return siblings.back()->handle;
    case GW_HWNDNEXT:
        return at + 1 != siblings.end() ? (*(at + 1))->handle : nullptr;
    case GW_HWNDPREV:
        return at != siblings.begin() ? (*(at - 1))->handle : nullptr;
    default:
        return nullptr;
    }
}

// Follows parent links to any depth but no owner links. A window is not its own child, and an
// unknown handle gives FALSE because the walk starts at null.
BOOL WINAPI IsChild(HWND parentHandle, HWND handle)
{
    WindowObject *window = LookUpWindow(handle);
    for (WindowObject *up = window != nullptr ? window->parent : nullptr; up != nullptr;
         up = up->parent) {
        if (up->handle == parentHandle) return TRUE;
    }
    return FALSE;
}

// The named indices are negative and read fields of the object; an index from 0 up is a byte
// offset into the extra bytes. A result of 0 can be a stored value as well as a failure.
LONG_PTR WINAPI GetWindowLongPtrA(HWND handle, int index)
{
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(window->procedure);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_HWNDPARENT: {
        // One of the two at most is set: a child has a parent, a top-level window may have an
        // owner.
        WindowObject *up = window->parent != nullptr ? window->parent : window->owner;
        return up != nullptr ? reinterpret_cast<LONG_PTR>(up->handle) : 0;
    }
    case GWLP_ID:
        return window->id;
    case GWL_STYLE:
        return static_cast<LONG_PTR>(window->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(window->exStyle);
    case GWLP_USERDATA:
        return window->userData;
    default:
        if (LONG_PTR *slot = ExtraSlot(window, index, sizeof(LONG_PTR))) {
            LONG_PTR value;
            std::memcpy(&value, slot, sizeof value);
            return value;
        }
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND handle, int index, LONG_PTR value)
{
    WindowObject *window = LookUpWindow(handle);
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // Read before the switch overwrites it, since the old value is the result.
    LONG_PTR previous = GetWindowLongPtrA(handle, index);
    switch (index) {
    // CallProcedure reads this field for each message, so the new procedure takes effect with the
    // next one. Only this window changes, not its class, and the returned old procedure lets the
    // new one pass messages on.
    case GWLP_WNDPROC:
        window->procedure = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_HINSTANCE:
        window->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWLP_ID:
        window->id = value;
        break;
    case GWL_STYLE:
        // Visibility changes only through ShowWindow and SetWindowPos, which
        // also show or hide the native window.
        window->style = (static_cast<DWORD>(value) & ~static_cast<DWORD>(WS_VISIBLE)) |
                        (window->style & WS_VISIBLE);
        break;
    case GWL_EXSTYLE:
        window->exStyle = static_cast<DWORD>(value);
        break;
    case GWLP_USERDATA:
        window->userData = value;
        break;
    default:
        if (LONG_PTR *slot = ExtraSlot(window, index, sizeof(LONG_PTR))) {
            std::memcpy(slot, &value, sizeof value);
            break;
        }
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return previous;
}

// Offsets into the extra bytes are handled here because the size checked must be that of a LONG: a
// LONG in the last 4 bytes would fail the wider LONG_PTR check. Negative indices and unknown
// handles go on to GetWindowLongPtrA, which sets the error for a bad handle.
LONG WINAPI GetWindowLongA(HWND handle, int index)
{
    WindowObject *window = LookUpWindow(handle);
    if (window != nullptr && index >= 0) {
        LONG value = 0;
        if (LONG_PTR *slot = ExtraSlot(window, index, sizeof(LONG)))
            std::memcpy(&value, slot, sizeof value);
        else
            SetLastError(ERROR_INVALID_INDEX);
        return value;
    }
    return static_cast<LONG>(GetWindowLongPtrA(handle, index));
}

LONG WINAPI SetWindowLongA(HWND handle, int index, LONG value)
{
    WindowObject *window = LookUpWindow(handle);
    if (window != nullptr && index >= 0) {
        LONG previous = GetWindowLongA(handle, index);
        // With an index out of range nothing is written; GetWindowLongA has by then set the error
        // and returned 0 as the previous value.
        if (LONG_PTR *slot = ExtraSlot(window, index, sizeof(LONG)))
            std::memcpy(slot, &value, sizeof value);
        return previous;
    }
    return static_cast<LONG>(SetWindowLongPtrA(handle, index, value));
}

// The text travels as a message, so the window's procedure decides what to do with it and whether
// that counts as success.
BOOL WINAPI SetWindowTextA(HWND handle, LPCSTR text)
{
    if (LookUpWindow(handle) == nullptr) return FALSE;
    return SendMessageA(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int WINAPI GetWindowTextA(HWND handle, LPSTR text, int size)
{
    if (text == nullptr || size <= 0) return 0;
    // Ends the buffer before anything can fail, so the caller finds an empty string for an unknown
    // window or a procedure that writes nothing.
    text[0] = '\0';
    if (LookUpWindow(handle) == nullptr) return 0;
    return static_cast<int>(SendMessageA(handle, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(text)));
}

// The length leaves out the terminating null, so a buffer for GetWindowTextA needs one more byte.
int WINAPI GetWindowTextLengthA(HWND handle)
{
    if (LookUpWindow(handle) == nullptr) return 0;
    return static_cast<int>(SendMessageA(handle, WM_GETTEXTLENGTH, 0, 0));
}
