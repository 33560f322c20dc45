// RegisterClassA and the class registry, and the stand-in cursors of the
// classes.
#include <strings.h>

#include <deque>

#include "platform/user/windows/window_class.h"

namespace {

constexpr ATOM kFirstAtom = 0xC000;

// A deque keeps the classes where they are, since windows point to them.
std::deque<WindowClass> &Classes()
{
    // Never destroyed: objects still live at exit stay reachable, and exit
    // processing after main may still use the table.
    static auto &classes = *new std::deque<WindowClass>;
    return classes;
}

ATOM AtomOf(const WindowClass *windowClass)
{
    auto &classes = Classes();
    for (size_t i = 0; i < classes.size(); ++i) {
        if (&classes[i] == windowClass) return static_cast<ATOM>(kFirstAtom + i);
    }
    return 0;
}

WindowClass *Find(LPCSTR name)
{
    auto &classes = Classes();
    if (name == nullptr) return nullptr;
    if (IS_INTRESOURCE(name)) {
        size_t index = reinterpret_cast<uintptr_t>(name) - kFirstAtom;
        return index < classes.size() && !classes[index].name.empty() ? &classes[index] : nullptr;
    }
    for (WindowClass &windowClass : classes) {
        if (!windowClass.name.empty() && strcasecmp(windowClass.name.c_str(), name) == 0)
            return &windowClass;
    }
    return nullptr;
}

}  // namespace

const WindowClass *FindWindowClass(LPCSTR name) { return Find(name); }

const WindowClass *RegisterLayerClass(const WindowClass &windowClass)
{
    if (const WindowClass *known = Find(windowClass.name.c_str())) return known;
    Classes().push_back(windowClass);
    return &Classes().back();
}

ATOM WINAPI RegisterClassA(const WNDCLASSA *windowClass)
{
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
        IS_INTRESOURCE(windowClass->lpszClassName) || windowClass->lpszClassName[0] == '\0' ||
        windowClass->cbClsExtra < 0 || windowClass->cbWndExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (Find(windowClass->lpszClassName) != nullptr) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    WindowClass registered;
    registered.name = windowClass->lpszClassName;
    registered.style = windowClass->style;
    registered.procedure = windowClass->lpfnWndProc;
    registered.classExtra = windowClass->cbClsExtra;
    registered.windowExtra = windowClass->cbWndExtra;
    registered.instance = windowClass->hInstance;
    registered.icon = windowClass->hIcon;
    registered.cursor = windowClass->hCursor;
    registered.background = windowClass->hbrBackground;
    Classes().push_back(registered);
    return AtomOf(&Classes().back());
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE)
{
    WindowClass *windowClass = Find(className);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // The slot stays, empty, so that atoms and the addresses of other
    // classes keep their meaning.
    *windowClass = WindowClass{};
    return TRUE;
}

BOOL WINAPI GetClassInfoA(HINSTANCE, LPCSTR className, LPWNDCLASSA info)
{
    const WindowClass *windowClass = Find(className);
    if (windowClass == nullptr || info == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    info->style = windowClass->style;
    info->lpfnWndProc = windowClass->procedure;
    info->cbClsExtra = windowClass->classExtra;
    info->cbWndExtra = windowClass->windowExtra;
    info->hInstance = windowClass->instance;
    info->hIcon = windowClass->icon;
    info->hCursor = windowClass->cursor;
    info->hbrBackground = windowClass->background;
    info->lpszMenuName = nullptr;
    info->lpszClassName = windowClass->name.c_str();
    return TRUE;
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR cursorName)
{
    // The display shows its own pointer; the stock cursors are tokens that
    // a class can hold. The program loads no cursors of its own.
    if (instance != nullptr || !IS_INTRESOURCE(cursorName)) return nullptr;
    return reinterpret_cast<HCURSOR>(const_cast<char *>(cursorName));
}
