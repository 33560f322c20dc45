// TrackPopupMenu: a popup menu in the classic look. It takes the pointer
// while open; the pointer's hover and the arrow keys highlight an item, a
// click or Enter chooses it, an item's '&' letter chooses it at once, and
// Esc or a click outside closes the menu with no choice. Grayed items show
// grayed and cannot be chosen.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/api.h"
#include "platform/user/input/input.h"
#include "platform/user/menus/api.h"
#include "platform/user/menus/menu_model.h"
#include "platform/user/text/mnemonic.h"
#include "platform/user/messages/modal_loop.h"
#include "platform/user/windows/monitors.h"
#include "platform/user/windows/window.h"

namespace {

constexpr const char *kClassName = "#32768";  // the class name of menus on Windows
constexpr int kEdge = 2;                      // the raised 3D border
constexpr int kCheckSpace = 17;               // left of the text, where a check mark goes
constexpr int kRightSpace = 17;               // right of the text, where a submenu arrow goes
constexpr int kSeparatorHeight = 8;
constexpr int kTabGap = 12;  // between an item's text and its shortcut text

struct Placed {
    const MenuItem *item;
    RECT rect;  // client coordinates
};

struct OpenMenu {
    std::vector<Placed> items;
    int highlighted = -1;
    bool dismissing = false;  // a click outside: closes once its button is up
    bool done = false;
    UINT chosen = 0;
};

bool Choosable(const MenuItem &item)
{
    return !item.separator && item.submenu == nullptr && !(item.state & (MF_GRAYED | MF_DISABLED));
}

// An item's text before and after its tab (the shortcut, right-aligned).
std::pair<std::string, std::string> PartsOf(const std::string &text)
{
    size_t tab = text.find('\t');
    if (tab == std::string::npos) return {text, ""};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

OpenMenu *MenuOf(HWND window)
{
    return reinterpret_cast<OpenMenu *>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// A tick of 7 × 7 pixels, three rows thick, in the check mark's space.
void DrawCheckMark(HDC dc, RECT item, bool highlighted)
{
    HBRUSH ink = GetSysColorBrush(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    int left = item.left + (kCheckSpace - 7) / 2, top = item.top + (item.bottom - item.top - 7) / 2;
    constexpr int kRise[7] = {2, 3, 4, 3, 2, 1, 0};  // the tick's top row in each column
    for (int column = 0; column < 7; ++column) {
        RECT stroke{left + column, top + kRise[column], left + column + 1, top + kRise[column] + 3};
        FillRect(dc, &stroke, ink);
    }
}

void DrawItemText(HDC dc, const Placed &placed, bool highlighted)
{
    // Plain names rather than structured bindings, which clang 14 does not let
    // the lambda below capture.
    const std::pair<std::string, std::string> parts = PartsOf(placed.item->text);
    const std::string &text = parts.first;
    const std::string &shortcut = parts.second;
    RECT area = placed.rect;
    area.left += kCheckSpace;
    area.right -= kRightSpace;
    bool grayed = (placed.item->state & (MF_GRAYED | MF_DISABLED)) != 0;
    auto draw = [&](RECT where, COLORREF color) {
        SetTextColor(dc, color);
        DrawTextA(dc, text.c_str(), -1, &where, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        DrawTextA(dc, shortcut.c_str(), -1, &where, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    };
    if (grayed && !highlighted) {
        // Embossed: a white copy one pixel down and right under the grey.
        RECT shadow = area;
        OffsetRect(&shadow, 1, 1);
        draw(shadow, GetSysColor(COLOR_3DHILIGHT));
        draw(area, GetSysColor(COLOR_GRAYTEXT));
    } else {
        draw(area, GetSysColor(grayed        ? COLOR_GRAYTEXT
                               : highlighted ? COLOR_HIGHLIGHTTEXT
                                             : COLOR_MENUTEXT));
    }
    if (placed.item->state & MF_CHECKED) DrawCheckMark(dc, placed.rect, highlighted);
}

void Paint(HWND window, const OpenMenu *menu)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const Placed &placed = menu->items[i];
        if (placed.item->separator) {
            RECT line = placed.rect;
            line.left += 1;
            line.right -= 1;
            line.top += kSeparatorHeight / 2 - 1;
            line.bottom = line.top + 2;
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        bool highlighted = static_cast<int>(i) == menu->highlighted;
        if (highlighted) FillRect(dc, &placed.rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        DrawItemText(dc, placed, highlighted);
    }
    SelectObject(dc, previous);
    EndPaint(window, &paint);
}

LRESULT CALLBACK MenuProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    OpenMenu *menu = MenuOf(window);
    if (message == WM_PAINT && menu != nullptr) {
        Paint(window, menu);
        return 0;
    }
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return DefWindowProcA(window, message, wParam, lParam);
}

// Measures the items and places them; returns the client area's size.
SIZE LayOut(const MenuObject *model, OpenMenu *menu)
{
    HDC measure = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(measure, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(measure, &metrics);
    int itemHeight = std::max<int>(metrics.tmHeight + 4, 17);
    int textWidth = 0, shortcutWidth = 0;
    for (const MenuItem &item : model->items) {
        auto [text, shortcut] = PartsOf(item.text);
        RECT size{0, 0, 0, 0};
        DrawTextA(measure, text.c_str(), -1, &size, DT_CALCRECT | DT_SINGLELINE);
        textWidth = std::max<int>(textWidth, size.right);
        size = RECT{0, 0, 0, 0};
        if (!shortcut.empty())
            DrawTextA(measure, shortcut.c_str(), -1, &size, DT_CALCRECT | DT_SINGLELINE);
        shortcutWidth = std::max<int>(shortcutWidth, size.right);
    }
    SelectObject(measure, previous);
    ReleaseDC(nullptr, measure);

    int width = kEdge + kCheckSpace + textWidth +
                (shortcutWidth > 0 ? kTabGap + shortcutWidth : 0) + kRightSpace + kEdge;
    int top = kEdge;
    for (const MenuItem &item : model->items) {
        int height = item.separator ? kSeparatorHeight : itemHeight;
        menu->items.push_back(Placed{&item, RECT{kEdge, top, width - kEdge, top + height}});
        top += height;
    }
    return SIZE{width, top + kEdge};
}

int ItemAt(const OpenMenu *menu, HWND window, POINT screen)
{
    ScreenToClient(window, &screen);
    for (size_t i = 0; i < menu->items.size(); ++i) {
        if (PtInRect(&menu->items[i].rect, screen) && !menu->items[i].item->separator)
            return static_cast<int>(i);
    }
    return -1;
}

void Highlight(HWND window, OpenMenu *menu, int index)
{
    if (menu->highlighted == index) return;
    menu->highlighted = index;
    InvalidateRect(window, nullptr, FALSE);
}

// The next item that is not a separator, in the direction of `step`,
// going round.
int Neighbour(const OpenMenu *menu, int step)
{
    int count = static_cast<int>(menu->items.size());
    int at = menu->highlighted < 0 ? (step > 0 ? -1 : count) : menu->highlighted;
    for (int tried = 0; tried < count; ++tried) {
        at = (at + step + count) % count;
        if (!menu->items[static_cast<size_t>(at)].item->separator) return at;
    }
    return menu->highlighted;
}

void Choose(OpenMenu *menu, int index)
{
    if (index < 0) return;
    const MenuItem &item = *menu->items[static_cast<size_t>(index)].item;
    if (!Choosable(item)) return;
    menu->done = true;
    menu->chosen = item.id;
}

void ChooseByMnemonic(OpenMenu *menu, char typed)
{
    for (size_t i = 0; i < menu->items.size(); ++i) {
        if (IsMnemonicOf(menu->items[i].item->text.c_str(), typed)) {
            Choose(menu, static_cast<int>(i));
            return;
        }
    }
}

// One message of the menu's loop: input is the menu's, whatever window it
// was for; everything else is dispatched.
void Handle(HWND window, OpenMenu *menu, MSG *message, UINT flags)
{
    switch (message->message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        Highlight(window, menu, ItemAt(menu, window, message->pt));
        return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN: {
        RECT rect;
        GetWindowRect(window, &rect);
        // A click outside closes the menu, and is the menu's: the window
        // under it does not get it.
        if (!PtInRect(&rect, message->pt)) menu->dismissing = true;
        return;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP:
        if (menu->dismissing)
            menu->done = true;
        else if (message->message == WM_LBUTTONUP ||
                 (message->message == WM_RBUTTONUP && (flags & TPM_RIGHTBUTTON)))
            Choose(menu, ItemAt(menu, window, message->pt));
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        switch (message->wParam) {
        case VK_ESCAPE:
            menu->done = true;
            break;
        case VK_UP:
            Highlight(window, menu, Neighbour(menu, -1));
            break;
        case VK_DOWN:
            Highlight(window, menu, Neighbour(menu, 1));
            break;
        case VK_RETURN:
            Choose(menu, menu->highlighted);
            break;
        case VK_MENU:
            menu->done = true;
            break;
        default:
            TranslateMessage(message);
            break;
        }
        return;
    case WM_CHAR:
    case WM_SYSCHAR:
        ChooseByMnemonic(menu, static_cast<char>(message->wParam));
        return;
    default:
        // Other input of the menu's time is swallowed.
        if (!IsInputMessage(message->message)) DispatchMessageA(message);
    }
}

}  // namespace

BOOL WINAPI TrackPopupMenu(HMENU handle, UINT flags, int x, int y, int, HWND owner, const RECT *)
{
    MenuObject *model = LookUpMenu(handle);
    display::Backend *backend = display::Current();
    if (model == nullptr || model->items.empty() || backend == nullptr ||
        LookUpWindow(owner) == nullptr)
        return FALSE;
    WindowClass menuClass;
    menuClass.name = kClassName;
    menuClass.procedure = MenuProcedure;
    menuClass.background = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_MENU + 1));
    menuClass.nativeKind = display::WindowKind::Popup;
    RegisterLayerClass(menuClass);

    if (!(flags & TPM_NONOTIFY)) {
        SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(handle), 0);
        // The owner may have destroyed the menu, or itself, meanwhile.
        model = LookUpMenu(handle);
        if (model == nullptr || model->items.empty() || LookUpWindow(owner) == nullptr)
            return FALSE;
    }
    OpenMenu menu;
    SIZE size = LayOut(model, &menu);
    const RECT monitor = MonitorRectAt(POINT{x, y});
    if (flags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    else if (flags & TPM_RIGHTALIGN)
        x -= size.cx;
    if (flags & TPM_VCENTERALIGN)
        y -= size.cy / 2;
    else if (flags & TPM_BOTTOMALIGN)
        y -= size.cy;
    // Kept on the monitor of the point; one that would run off its bottom
    // opens upwards.
    if (y + size.cy > monitor.bottom && y - size.cy >= monitor.top) y -= size.cy;
    x = std::clamp(x, monitor.left,
                   std::max(monitor.left, monitor.right - static_cast<int>(size.cx)));
    y = std::clamp(y, monitor.top,
                   std::max(monitor.top, monitor.bottom - static_cast<int>(size.cy)));

    HWND window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, "", WS_POPUP, x, y,
                                  size.cx, size.cy, owner, nullptr, nullptr, nullptr);
    if (window == nullptr) return FALSE;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&menu));
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    UpdateWindow(window);
    WindowObject *menuWindow = LookUpWindow(window);
    backend->GrabPointer(menuWindow->native);
    SetCapture(window);

    MSG message;
    while (!menu.done && IsWindow(window) && NextModalMessage(&message))
        Handle(window, &menu, &message, flags);

    if (GetCapture() == window) ReleaseCapture();
    backend->UngrabPointer();
    if (IsWindow(window)) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    if (menu.chosen == 0) return FALSE;
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(menu.chosen);
    // The choice reaches the owner through its queue, with the item's id as
    // the whole wParam.
    PostMessageA(owner, WM_COMMAND, menu.chosen, 0);
    return TRUE;
}
