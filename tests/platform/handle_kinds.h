// The kinds of object that handles name, made and closed alike, and a
// desktop with live objects of several kinds, for the tests of handles that
// name nothing and of a table with no handle left.
#pragma once

#include <string>

#include "platform/gdi/icon.h"
#include "tests/platform/user/headless_desktop.h"
#include "tests/support/temp_folder.h"

enum class Kind { File, Search, Memory, DeviceContext, Pen, Brush, Bitmap, Icon, Menu, Window };

// The window class of the headless desktop's fixture.
constexpr const char *kRecorderClass = "Recorder";

// The live objects the calls use besides the handle under test.
struct LiveObjects {
    TempFolder folder;
    HWND window = nullptr;
    HMENU menu = nullptr;
    HDC dc = nullptr;
};
inline LiveObjects *live = nullptr;

// What searches find; no test looks at it.
inline WIN32_FIND_DATAA found;

inline HICON NewIcon()
{
    Surface image;
    image.Resize(1, 1);
    return CreateIconFromImage(std::move(image), {0});
}

template <typename Handle>
Handle As(HANDLE handle)
{
    return static_cast<Handle>(handle);
}

// A new object of the kind, or null.
inline HANDLE Make(Kind kind)
{
    const std::string file = live->folder.Path().string() + "/file";
    switch (kind) {
    case Kind::File: {
        HANDLE made =
            CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
        return made != INVALID_HANDLE_VALUE ? made : nullptr;
    }
    case Kind::Search: {
        HANDLE made = FindFirstFileA((live->folder.Path().string() + "/*").c_str(), &found);
        return made != INVALID_HANDLE_VALUE ? made : nullptr;
    }
    case Kind::Memory:
        return GlobalAlloc(GMEM_MOVEABLE, 4);
    case Kind::DeviceContext:
        return CreateCompatibleDC(nullptr);
    case Kind::Pen:
        return CreatePen(PS_SOLID, 1, 0);
    case Kind::Brush:
        return CreateSolidBrush(0);
    case Kind::Bitmap:
        return CreateCompatibleBitmap(live->dc, 2, 2);
    case Kind::Icon:
        return NewIcon();
    case Kind::Menu: {
        // An item and a submenu, so that a call that took the handle would
        // find something to give.
        HMENU menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, 1, "item");
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "submenu");
        return menu;
    }
    case Kind::Window:
        return CreateWindowExA(0, kRecorderClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
    }
    return nullptr;
}

// Closes a live object of the kind; false when it was not live.
inline bool Close(Kind kind, HANDLE handle)
{
    switch (kind) {
    case Kind::File:
        return CloseHandle(handle);
    case Kind::Search:
        return FindClose(handle);
    case Kind::Memory:
        return GlobalFree(handle) == nullptr;
    case Kind::DeviceContext:
        return DeleteDC(As<HDC>(handle));
    case Kind::Pen:
    case Kind::Brush:
    case Kind::Bitmap:
        return DeleteObject(handle);
    case Kind::Icon:
        return DestroyIcon(As<HICON>(handle));
    case Kind::Menu:
        return DestroyMenu(As<HMENU>(handle));
    case Kind::Window:
        return DestroyWindow(As<HWND>(handle));
    }
    return false;
}

// The headless desktop with a shown window, a popup menu of one item and a
// memory context with a bitmap of its own, in `live`.
class LiveObjectsDesktop : public HeadlessDesktop {
protected:
    void SetUp() override
    {
        HeadlessDesktop::SetUp();
        live = new LiveObjects;
        ASSERT_FALSE(live->folder.Path().empty());
        live->window = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
        live->menu = CreatePopupMenu();
        AppendMenuA(live->menu, MF_STRING, 1, "item");
        live->dc = CreateCompatibleDC(nullptr);
        SelectObject(live->dc, CreateCompatibleBitmap(live->dc, 4, 4));
    }
    void TearDown() override
    {
        DestroyMenu(live->menu);
        DeleteDC(live->dc);
        delete live;
        live = nullptr;
        HeadlessDesktop::TearDown();
    }
};
