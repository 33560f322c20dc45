// Sizes and places of the classic frame, AdjustWindowRectEx and
// GetSystemMetrics.
#include "platform/user/windows/monitors.h"
#include "platform/user/windows/frame.h"
#include "platform/user/windows/window.h"

namespace {

// The painter in frame_paint.cpp draws rings and edges of these widths with its own literals, so a
// changed width here needs the same change there.
constexpr int kBorder = 1;                 // WS_BORDER
constexpr int kDialogFrame = 3;            // WS_DLGFRAME, WS_EX_DLGMODALFRAME
constexpr int kSizingFrame = 4;            // WS_THICKFRAME
constexpr int kClientEdge = 2;             // WS_EX_CLIENTEDGE
constexpr int kStaticEdge = 1;             // WS_EX_STATICEDGE
constexpr int kCaptionBar = 18;            // the coloured bar
constexpr int kCaption = kCaptionBar + 1;  // with the line below it
constexpr int kCaptionButtonWidth = 16, kCaptionButtonHeight = 14;

// Only one outer frame counts, and the tests run from the widest down. WS_CAPTION contains the
// bits of both WS_BORDER and WS_DLGFRAME, so a captioned window without WS_THICKFRAME gets 3, not
// 1.
int OuterFrame(DWORD style, DWORD exStyle)
{
    if (style & WS_THICKFRAME) return kSizingFrame;
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return kDialogFrame;
    if (style & WS_BORDER) return kBorder;
    return 0;
}

}  // namespace

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set. A plain non-zero test
// would give a caption to a window that has just a border.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// Outer frame and client edges add up on all four sides, the caption on top alone. WS_CAPTION with
// WS_EX_CLIENTEDGE gives 3 + 2 = 5 left, right and bottom, and 5 + 19 = 24 on top.
FrameInsets FrameInsetsOf(DWORD style, DWORD exStyle)
{
    int side = OuterFrame(style, exStyle);
    if (exStyle & WS_EX_CLIENTEDGE) side += kClientEdge;
    if (exStyle & WS_EX_STATICEDGE) side += kStaticEdge;
    FrameInsets insets{side, side, side, side};
    if (HasCaption(style)) insets.top += kCaption;
    return insets;
}

// Client edges are left out because they lie below the caption, around the client area. A
// WS_CAPTION window 200 wide gives {3, 3, 197, 21}; the separating line at y = 21 is outside the
// rectangle.
RECT CaptionRectOf(DWORD style, DWORD exStyle, int windowWidth)
{
    if (!HasCaption(style)) return RECT{0, 0, 0, 0};
    int frame = OuterFrame(style, exStyle);
    return RECT{frame, frame, windowWidth - frame, frame + kCaptionBar};
}

RECT CloseButtonRectOf(DWORD style, DWORD exStyle, int windowWidth)
{
    if (!HasCaption(style) || !(style & WS_SYSMENU)) return RECT{0, 0, 0, 0};
    // For the caption {3, 3, 197, 21} the button ends 2 pixels before the right end and is centred
    // vertically: {179, 5, 195, 19}.
    RECT caption = CaptionRectOf(style, exStyle, windowWidth);
    int right = caption.right - 2;
    int top = caption.top + (kCaptionBar - kCaptionButtonHeight) / 2;
    return RECT{right - kCaptionButtonWidth, top, right, top + kCaptionButtonHeight};
}

LRESULT FrameHitTest(const WindowObject *window, POINT screenPoint)
{
    RECT outer = ScreenRectOf(window);
    if (!PtInRect(&outer, screenPoint)) return HTNOWHERE;
    RECT client = ClientScreenRectOf(window);
    if (PtInRect(&client, screenPoint)) return HTCLIENT;
    // The caption and button rectangles are in window coordinates, so the screen point is moved
    // there first.
    POINT local{screenPoint.x - outer.left, screenPoint.y - outer.top};
    int width = outer.right - outer.left;
    RECT close = CloseButtonRectOf(window->style, window->exStyle, width);
    // The button lies inside the caption bar, so it has to be tested before it; otherwise its
    // clicks would count as HTCAPTION.
    if (PtInRect(&close, local)) return HTCLOSE;
    RECT caption = CaptionRectOf(window->style, window->exStyle, width);
    if (PtInRect(&caption, local)) return HTCAPTION;
    return HTBORDER;
}

// Turns a wanted client rectangle into the window rectangle around it. With WS_CAPTION alone, {0,
// 0, 100, 50} becomes {-3, -22, 103, 53}.
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle)
{
    if (rect == nullptr) return FALSE;
    FrameInsets insets = FrameInsetsOf(style, exStyle);
    rect->left -= insets.left;
    rect->top -= insets.top;
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}

int WINAPI GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        // The primary monitor's size, as on Windows.
        RECT monitor = PrimaryMonitorRect();
        return index == SM_CXSCREEN ? monitor.right - monitor.left : monitor.bottom - monitor.top;
    }
    case SM_CYCAPTION:
        return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return kDialogFrame;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return kSizingFrame;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return kClientEdge;
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CYMENU:
        return kCaption;
    case SM_CXSIZE:
        return kCaptionButtonWidth + 2;
    case SM_CYSIZE:
        return kCaptionBar;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    default:
        return 0;
    }
}
