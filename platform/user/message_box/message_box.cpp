// MessageBoxA: a modal box in the classic look with an icon, the text in
// lines, and its buttons. Its owner is disabled while it shows; its loop
// serves the whole queue.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/api.h"
#include "platform/user/controls/control_drawing.h"
#include "platform/user/message_box/api.h"
#include "platform/user/text/mnemonic.h"
#include "platform/user/messages/modal_loop.h"
#include "platform/user/windows/monitors.h"
#include "platform/user/windows/window.h"

namespace {

// Builds a message box on a single Box that lives on MessageBoxA's stack and is reached from the
// window through its user data. Button set, Esc answer, default button and layout are all worked
// out before the window exists, so painting and hit-testing share the same rectangles. The window
// procedure turns mouse, keys and close requests into a call to Finish, which only records the
// answer. The loop in MessageBoxA checks that record after each message, then enables the owner,
// detaches the Box and destroys the window.
constexpr const char *kClassName = "MessageBoxWindow";
constexpr int kMargin = 12, kIconSize = 32, kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 6;

struct Button {
    int result;
    const char *label;  // '&' marks the mnemonic
    // In client coordinates; empty until LayOut fills it.
    RECT rect;
};

struct Box {
    std::string text;
    UINT icon = 0;
    RECT textRect = {0, 0, 0, 0};
    std::vector<Button> buttons;
    // Index into buttons, the one Enter and Space choose; it must stay below buttons.size().
    size_t focused = 0;
    // Index of the button the mouse went down on, or -1; the mouse capture is held while it is not
    // negative.
    int pressed = -1;
    int escapeResult = 0;  // 0: Esc and the close button do nothing
    bool done = false;
    int result = 0;
};

// Each case returns at least one button, which the callers rely on when they take front(), size()
// - 1 or a remainder by the count. The order is both the left-to-right order on screen and the
// numbering of the default button.
std::vector<Button> ButtonsOf(UINT type)
{
    auto button = [](int result, const char *label) { return Button{result, label, {0, 0, 0, 0}}; };
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {button(IDOK, "OK"), button(IDCANCEL, "Cancel")};
    case MB_ABORTRETRYIGNORE:
        return {button(IDABORT, "&Abort"), button(IDRETRY, "&Retry"), button(IDIGNORE, "&Ignore")};
    case MB_YESNOCANCEL:
        return {button(IDYES, "&Yes"), button(IDNO, "&No"), button(IDCANCEL, "Cancel")};
    case MB_YESNO:
        return {button(IDYES, "&Yes"), button(IDNO, "&No")};
    case MB_RETRYCANCEL:
        return {button(IDRETRY, "&Retry"), button(IDCANCEL, "Cancel")};
    default:
        return {button(IDOK, "OK")};
    }
}

// Esc ends a box with Cancel, and a box whose only button is OK.
int EscapeResultOf(const std::vector<Button> &buttons)
{
    for (const Button &button : buttons) {
        if (button.result == IDCANCEL) return IDCANCEL;
    }
    // Yes/No and Abort/Retry/Ignore have neither a Cancel nor a lone button, so they give 0.
    return buttons.size() == 1 ? buttons.front().result : 0;
}

Box *BoxOf(HWND window)
{
    return reinterpret_cast<Box *>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void Finish(Box *box, int result)
{
    box->done = true;
    box->result = result;
}

// The classic icons, drawn pixel by pixel on a 32 × 32 square.
void DrawIcon(HDC dc, int left, int top, UINT icon)
{
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            // The centre lies between pixels 15 and 16, so columns 0 to 31 run from -15.5 to 15.5
            // and the shapes come out symmetrical.
            double dx = x - 15.5, dy = y - 15.5, distance = std::sqrt(dx * dx + dy * dy);
            // CLR_INVALID marks a pixel outside the shape, which keeps the window's background.
            COLORREF color = CLR_INVALID;
            if (icon == MB_ICONWARNING) {
                // The triangle widens from 0 in row 1 to 15 in row 30; with the half pixel added
                // below, that is columns 15 and 16 at the tip and all 32 at the base.
                double halfWidth = (y - 1) * 15.0 / 29.0;
                if (y >= 1 && y <= 30 && std::fabs(dx) <= halfWidth + 0.5) {
                    bool edge = y == 30 || std::fabs(dx) > halfWidth - 1.0;
                    bool mark =
                        (x == 15 || x == 16) && ((y >= 10 && y <= 21) || (y >= 24 && y <= 26));
                    color = edge || mark ? black : RGB(255, 255, 0);
                }
            } else if (distance <= 15.5) {
                bool edge = distance > 14.5;
                if (icon == MB_ICONERROR) {
                    // Two diagonals, each three pixels wide in a row, cut to the 16 by 16 pixels
                    // in the middle of the disc.
                    bool cross = std::fabs(dx) <= 7.5 && std::fabs(dy) <= 7.5 &&
                                 (std::fabs(dx - dy) <= 1.5 || std::fabs(dx + dy) <= 1.5);
                    color = edge ? RGB(128, 0, 0) : cross ? white : RGB(255, 0, 0);
                } else {
                    color = edge ? black : white;
                }
            }
            if (color != CLR_INVALID) SetPixel(dc, left + x, top + y, color);
        }
    }
    if (icon == MB_ICONQUESTION || icon == MB_ICONINFORMATION) {
        RECT square{left, top, left + kIconSize, top + kIconSize};
        HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 255));
        DrawTextA(dc, icon == MB_ICONQUESTION ? "?" : "i", 1, &square,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, previous);
    }
}

void Paint(HWND window, Box *box)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (box->icon != 0) DrawIcon(dc, kMargin, kMargin, box->icon);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // A copy, because DrawTextA takes a rectangle it may write to and the layout must survive for
    // the next paint.
    RECT text = box->textRect;
    DrawTextA(dc, box->text.c_str(), -1, &text, DT_LEFT | DT_NOPREFIX);
    for (size_t i = 0; i < box->buttons.size(); ++i) {
        // The focused button is the default one, with the focus dots.
        bool focused = i == box->focused;
        PushButtonLook look{focused, static_cast<int>(i) == box->pressed, focused, true};
        DrawPushButton(dc, box->buttons[i].rect, box->buttons[i].label,
                       DT_CENTER | DT_VCENTER | DT_SINGLELINE, look);
    }
    SelectObject(dc, previous);
    EndPaint(window, &paint);
}

int ButtonAt(const Box *box, LPARAM lParam)
{
    // The halves are signed: with the mouse captured, a point left of or above the client area has
    // negative coordinates, and 0xFFFB must read as -5, not 65531.
    POINT point{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    for (size_t i = 0; i < box->buttons.size(); ++i) {
        if (PtInRect(&box->buttons[i].rect, point)) return static_cast<int>(i);
    }
    return -1;
}

void MoveFocus(HWND window, Box *box, int step)
{
    int count = static_cast<int>(box->buttons.size());
    // Adding count keeps the remainder from going negative: with three buttons, a step of -1 from
    // button 0 gives (0 - 1 + 3) % 3 = 2, the last one.
    box->focused = static_cast<size_t>((static_cast<int>(box->focused) + step + count) % count);
    InvalidateRect(window, nullptr, TRUE);
}

void ChooseByMnemonic(Box *box, char typed)
{
    for (const Button &button : box->buttons) {
        if (IsMnemonicOf(button.label, typed)) {
            Finish(box, button.result);
            return;
        }
    }
}

LRESULT CALLBACK BoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Box *box = BoxOf(window);
    // There is no Box while the window is being created or destroyed, so those messages get the
    // default handling.
    if (box == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        Paint(window, box);
        return 0;
    case WM_LBUTTONDOWN:
        box->pressed = ButtonAt(box, lParam);
        if (box->pressed >= 0) {
            box->focused = static_cast<size_t>(box->pressed);
            // Capture brings the release here even when it happens outside the window; without it,
            // pressed could stay set.
            SetCapture(window);
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    case WM_LBUTTONUP:
        if (box->pressed >= 0) {
            // Only a release over the same button chooses it. Letting go elsewhere cancels the
            // click, though the focus stays on that button.
            if (ButtonAt(box, lParam) == box->pressed)
                Finish(box, box->buttons[static_cast<size_t>(box->pressed)].result);
            box->pressed = -1;
            ReleaseCapture();
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_RETURN:
        case VK_SPACE:
            Finish(box, box->buttons[box->focused].result);
            break;
        case VK_ESCAPE:
            if (box->escapeResult != 0) Finish(box, box->escapeResult);
            break;
        case VK_TAB:
        case VK_RIGHT:
        case VK_DOWN:
            MoveFocus(window, box, 1);
            break;
        case VK_LEFT:
        case VK_UP:
            MoveFocus(window, box, -1);
            break;
        default:
            break;
        }
        return 0;
    case WM_CHAR:
    case WM_SYSCHAR:  // Alt with the letter
        ChooseByMnemonic(box, static_cast<char>(wParam));
        return 0;
    case WM_CLOSE:
        if (box->escapeResult != 0) Finish(box, box->escapeResult);
        // Not passed on, since the default handling would destroy the window; MessageBoxA does
        // that itself once the loop ends.
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

// Places the text, icon and buttons and returns the client area's size.
SIZE LayOut(Box *box, const char *caption)
{
    // The window does not exist yet, so the screen's device context does the measuring.
    HDC measure = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(measure, GetStockObject(DEFAULT_GUI_FONT));
    RECT text{0, 0, 0, 0};
    if (!box->text.empty())
        DrawTextA(measure, box->text.c_str(), -1, &text, DT_CALCRECT | DT_LEFT | DT_NOPREFIX);
    SelectObject(measure, GetStockObject(SYSTEM_FONT));
    SIZE captionSize{0, 0};
    GetTextExtentPointA(measure, caption, static_cast<int>(std::strlen(caption)), &captionSize);
    // The font from before the first selection goes back, not the one the second selection
    // replaced.
    SelectObject(measure, previous);
    ReleaseDC(nullptr, measure);

    int textWidth = text.right - text.left, textHeight = text.bottom - text.top;
    int textLeft = kMargin + (box->icon != 0 ? kIconSize + kMargin : 0);
    int contentHeight = std::max(textHeight, box->icon != 0 ? kIconSize : 0);
    // Text shorter than the icon is centred beside it: 13 pixels high gives 12 + (32 - 13) / 2 =
    // 21. Taller text starts at the margin.
    int textTop = kMargin + (contentHeight - textHeight) / 2;
    int count = static_cast<int>(box->buttons.size());
    // Three buttons take 3 * 75 + 2 * 6 = 237 pixels, so with margins such a box is at least 261
    // wide.
    int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    // Room for the caption's text and its close button as well.
    int width = std::max({textLeft + textWidth + kMargin, buttonsWidth + 2 * kMargin,
                          static_cast<int>(captionSize.cx) + 3 + 2 + 16 + 8});
    int buttonsTop = kMargin + contentHeight + kMargin;
    box->textRect = RECT{textLeft, textTop, textLeft + textWidth, textTop + textHeight};
    int left = (width - buttonsWidth) / 2;
    for (Button &button : box->buttons) {
        button.rect = RECT{left, buttonsTop, left + kButtonWidth, buttonsTop + kButtonHeight};
        left += kButtonWidth + kButtonGap;
    }
    return SIZE{width, buttonsTop + kButtonHeight + kMargin};
}

}  // namespace

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    if (owner != nullptr && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    display::Backend *backend = display::Current();
    if (backend == nullptr) return 0;
    WindowClass boxClass;
    boxClass.name = kClassName;
    boxClass.procedure = BoxProcedure;
    // A class background given as a system colour is its index plus one, so that colour 0 differs
    // from no brush.
    boxClass.background = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_3DFACE + 1));
    boxClass.nativeKind = display::WindowKind::Dialog;
    RegisterLayerClass(boxClass);

    if (caption == nullptr) caption = "Error";
    // The window holds a bare pointer to this, so it must be detached before the function returns.
    Box box;
    box.text = text != nullptr ? text : "";
    UINT icon = type & MB_ICONMASK;
    if (icon == MB_ICONERROR || icon == MB_ICONQUESTION || icon == MB_ICONWARNING ||
        icon == MB_ICONINFORMATION)
        box.icon = icon;
    box.buttons = ButtonsOf(type);
    box.escapeResult = EscapeResultOf(box.buttons);
    // The default-button bits count in steps of 0x100, so the shift gives an index. It is capped
    // at the last button: MB_DEFBUTTON3 with OK and Cancel gives min(2, 1) = 1, Cancel.
    box.focused = std::min<size_t>((type & MB_DEFMASK) >> 8, box.buttons.size() - 1);
    SIZE client = LayOut(&box, caption);

    constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;

    // Centred on the monitor of its owner, else on the primary one.
    WindowObject *ownerWindow = LookUpWindow(owner);
    // The owner passed in may be a child window; its top-level window is the one disabled and
    // centred on.
    HWND ownerTop = ownerWindow != nullptr ? TopLevelOf(ownerWindow)->handle : nullptr;
    RECT monitor = PrimaryMonitorRect();
    if (ownerTop != nullptr) {
        RECT ownerRect = ScreenRectOf(LookUpWindow(ownerTop));
        monitor = MonitorRectAt(
            POINT{(ownerRect.left + ownerRect.right) / 2, (ownerRect.top + ownerRect.bottom) / 2});
    }
    // Created without WS_VISIBLE, so nothing shows before the Box is attached and the owner
    // disabled.
    HWND window = CreateWindowExA(kExStyle, kClassName, caption, kStyle,
                                  monitor.left + (monitor.right - monitor.left - width) / 2,
                                  monitor.top + (monitor.bottom - monitor.top - height) / 2, width,
                                  height, ownerTop, nullptr, nullptr, nullptr);
    if (window == nullptr) return 0;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&box));
    // A box that Esc cannot end has no working close button either.
    LookUpWindow(window)->closeEnabled = box.escapeResult != 0;

    // An owner that was already disabled is left so afterwards, because this call did not disable
    // it.
    bool ownerDisabledHere = ownerTop != nullptr && IsWindowEnabled(ownerTop);
    if (ownerDisabledHere) EnableWindow(ownerTop, FALSE);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    // A box with an icon sounds as it shows, as on Windows.
    if (box.icon != 0) MessageBeep(box.icon);

    MSG message;
    while (!box.done && IsWindow(window) && NextModalMessage(&message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // Ended by WM_QUIT (or its window destroyed): the answer Esc would give.
    int result = box.done                ? box.result
                 : box.escapeResult != 0 ? box.escapeResult
                                         : box.buttons.front().result;
    // The owner is enabled again first, so that it takes the activation back.
    if (ownerDisabledHere && IsWindow(ownerTop)) EnableWindow(ownerTop, TRUE);
    if (IsWindow(window)) {
        // Cleared first, so that messages sent during destruction no longer reach the Box.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    return result;
}
