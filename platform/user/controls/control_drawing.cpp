/*
 * Draws the parts that controls have in common and reports their events to the parent. A control's
 * paint first has its colours and font set on the device context; DrawPushButton then layers
 * outline, face, label and focus dots, using DrawLabel and DrawFocusDots for the last two.
 * Rectangles come by value, so shrinking or shifting one leaves the caller's alone.
 */
#include "platform/user/controls/control_drawing.h"

HBRUSH PrepareControlColors(HWND control, HDC dc, UINT ctlColorMessage)
{
    HWND parent = GetParent(control);
    LRESULT brush = parent != nullptr
                        ? SendMessageA(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(control))
                        : 0;
    // A parent that leaves the message gets the classic colours.
    if (brush == 0)
        brush = DefWindowProcA(control, ctlColorMessage, reinterpret_cast<WPARAM>(dc),
                               reinterpret_cast<LPARAM>(control));
    return brush != 0 ? reinterpret_cast<HBRUSH>(brush) : GetSysColorBrush(COLOR_3DFACE);
}

HGDIOBJ SelectControlFont(HDC dc, HFONT font)
{
    return SelectObject(
        dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
}

void DrawFocusDots(HDC dc, RECT rect)
{
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    // Every other pixel gets a dot, so a width of 10 has them at 0, 2, 4, 6 and 8. The right and
    // bottom edges lie outside the rectangle, hence the - 1.
    for (int x = rect.left; x < rect.right; x += 2) {
        SetPixel(dc, x, rect.top, ink);
        SetPixel(dc, x, rect.bottom - 1, ink);
    }
    for (int y = rect.top; y < rect.bottom; y += 2) {
        SetPixel(dc, rect.left, y, ink);
        SetPixel(dc, rect.right - 1, y, ink);
    }
}

void DrawLabel(HDC dc, const char *text, RECT rect, UINT format, bool enabled)
{
    SetBkMode(dc, TRANSPARENT);
    if (enabled) {
        DrawTextA(dc, text, -1, &rect, format);
        return;
    }
    // Grayed: a white copy one pixel down and right under a shadow-grey one.
    COLORREF previous = SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
    RECT below = rect;
    OffsetRect(&below, 1, 1);
    DrawTextA(dc, text, -1, &below, format);
    SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
    DrawTextA(dc, text, -1, &rect, format);
    SetTextColor(dc, previous);
}

void DrawPushButton(HDC dc, RECT face, const char *label, UINT format, PushButtonLook look)
{
    if (look.isDefault) {
        FillRect(dc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
        // The rest is laid out inside the outline: a 75 by 23 default button has a 73 by 21 face.
        InflateRect(&face, -1, -1);
    }
    if (look.pushed) {
        // Flat, with a shadow-grey line around.
        FillRect(dc, &face, GetSysColorBrush(COLOR_3DSHADOW));
        RECT inner = face;
        InflateRect(&inner, -1, -1);
        FillRect(dc, &inner, GetSysColorBrush(COLOR_3DFACE));
    } else {
        RECT edge = face;
        DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    RECT text = face;
    InflateRect(&text, -2, -2);
    // The label moves with the press; the focus dots stay where they are.
    if (look.pushed) OffsetRect(&text, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawLabel(dc, label, text, format, look.enabled);
    if (look.focused) {
        RECT dots = face;
        InflateRect(&dots, -3, -3);
        DrawFocusDots(dc, dots);
    }
}

// The message is sent, not posted, so on return the parent has handled it and may have destroyed
// the control. Code 0x0300 from id 5 makes a wParam of 0x03000005.
void NotifyParent(HWND control, WORD code)
{
    HWND parent = GetParent(control);
    if (parent != nullptr)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                     reinterpret_cast<LPARAM>(control));
}
