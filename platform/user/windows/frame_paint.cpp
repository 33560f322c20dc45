// Draws the classic frame: a black line for WS_BORDER, the raised 3D dialog
// frame, sunken client edges, and the caption bar with its title and close
// button.
#include "platform/gdi/api.h"
#include "platform/gdi/surface_dc.h"
#include "platform/user/windows/frame.h"
#include "platform/user/windows/window.h"

namespace {

// A one-pixel ring along the inside of `rect`, which then shrinks by it.
void Ring(HDC dc, RECT *rect, int colorIndex)
{
    HBRUSH brush = GetSysColorBrush(colorIndex);
    RECT r = *rect;
    RECT sides[] = {{r.left, r.top, r.right, r.top + 1},
                    {r.left, r.bottom - 1, r.right, r.bottom},
                    {r.left, r.top, r.left + 1, r.bottom},
                    {r.right - 1, r.top, r.right, r.bottom}};
    for (const RECT &side : sides) FillRect(dc, &side, brush);
    InflateRect(rect, -1, -1);
}

// The close button's cross: two diagonals two pixels wide, 8 by 7, at
// (left, top).
void DrawCross(HDC dc, int left, int top, HBRUSH ink)
{
    for (int step = 0; step < 7; ++step) {
        RECT down{left + step, top + step, left + step + 2, top + step + 1};
        RECT up{left + 6 - step, top + step, left + 8 - step, top + step + 1};
        FillRect(dc, &down, ink);
        FillRect(dc, &up, ink);
    }
}

void DrawCaption(HDC dc, const WindowObject *window, int width)
{
    RECT caption = CaptionRectOf(window->style, window->exStyle, width);
    FillRect(dc, &caption,
             GetSysColorBrush(window->active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    // The line between the caption and the client area.
    RECT line{caption.left, caption.bottom, caption.right, caption.bottom + 1};
    FillRect(dc, &line, GetSysColorBrush(COLOR_3DFACE));

    RECT text = caption;
    text.left += 3;
    RECT close = CloseButtonRectOf(window->style, window->exStyle, width);
    if (!IsRectEmpty(&close)) {
        text.right = close.left - 2;
        RECT face = close;
        DrawEdge(dc, &face, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        int left = close.left + (close.right - close.left - 8) / 2;
        int top = close.top + (close.bottom - close.top - 7) / 2;
        if (window->closeEnabled) {
            DrawCross(dc, left, top, GetSysColorBrush(COLOR_BTNTEXT));
        } else {
            // Grayed: embossed, as a disabled item.
            DrawCross(dc, left + 1, top + 1, GetSysColorBrush(COLOR_3DHILIGHT));
            DrawCross(dc, left, top, GetSysColorBrush(COLOR_3DSHADOW));
        }
    }
    HGDIOBJ previousFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(window->active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawTextA(dc, window->text.c_str(), -1, &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previousFont);
}

}  // namespace

void PaintFrame(WindowObject *window)
{
    RECT onSurface = SurfaceRectOf(window);
    RECT clip = onSurface;
    if (window->parent != nullptr) {
        RECT parentClient = VisibleClientOnSurface(window->parent);
        IntersectRect(&clip, &clip, &parentClient);
    }
    WindowObject *topLevel = TopLevelOf(window);
    HDC dc = CreateSurfaceDC(&topLevel->surface, POINT{onSurface.left, onSurface.top}, clip);
    if (dc == nullptr) return;

    // From here on in window coordinates.
    int width = onSurface.right - onSurface.left;
    RECT edge{0, 0, width, onSurface.bottom - onSurface.top};
    DWORD style = window->style, exStyle = window->exStyle;
    if ((style & WS_THICKFRAME) || (style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
        DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_ADJUST);
        Ring(dc, &edge, COLOR_3DFACE);
        if (style & WS_THICKFRAME) Ring(dc, &edge, COLOR_3DFACE);
    } else if (style & WS_BORDER) {
        Ring(dc, &edge, COLOR_WINDOWFRAME);
    }
    if (HasCaption(style)) DrawCaption(dc, window, width);

    // Client edges lie just outside the client area, inside any frame.
    RECT client = ClientScreenRectOf(window);
    RECT outer = ScreenRectOf(window);
    OffsetRect(&client, -outer.left, -outer.top);
    if (exStyle & WS_EX_CLIENTEDGE) {
        InflateRect(&client, 2, 2);
        DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT);
    } else if (exStyle & WS_EX_STATICEDGE) {
        InflateRect(&client, 1, 1);
        DrawEdge(dc, &client, BDR_SUNKENOUTER, BF_RECT);
    }
    DeleteDC(dc);
    PutSurface(topLevel, clip);
}
