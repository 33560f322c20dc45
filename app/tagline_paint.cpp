#include "app/tagline_paint.h"

#include "app/program_state.h"
#include "app/tagline_layout.h"
#include "app/tagline_text.h"

namespace {

void PaintTitle(HDC dc)
{
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ keptBitmap = SelectObject(memory, TitleBitmap);
    BitBlt(dc, TitleLeft(TitleWidth), kTitleTop, TitleWidth, TitleHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, keptBitmap);
    DeleteDC(memory);
}

// The outline is black along the top and left, white along the right and
// bottom, so the box looks pressed into the window.
void PaintBox(HDC dc, int top)
{
    HGDIOBJ keptPen = SelectObject(dc, CreatePen(PS_SOLID, 0, RGB(0, 0, 0)));
    HGDIOBJ keptBrush = SelectObject(dc, PatternBrush);
    Rectangle(dc, kBoxLeft, top, kBoxRight, kBoxBottom);
    SelectObject(dc, keptBrush);

    DeleteObject(SelectObject(dc, CreatePen(PS_SOLID, 0, RGB(255, 255, 255))));
    MoveToEx(dc, kBoxRight - 1, top, nullptr);
    LineTo(dc, kBoxRight - 1, kBoxBottom - 1);
    LineTo(dc, kBoxLeft, kBoxBottom - 1);
    DeleteObject(SelectObject(dc, keptPen));
}

}  // namespace

void PaintTaglineWindow(HDC dc)
{
    PaintTitle(dc);

    HGDIOBJ keptFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    // Without a tagline (it could not be copied) the box is drawn empty.
    char nothing[1] = "";
    char *text = DisplayText != nullptr ? DisplayText : nothing;
    const int textHeight = FitTaglineText(dc, text);
    PaintBox(dc, kTextBottom - 1 - textHeight);

    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_BOTTOM | TA_CENTER);
    DrawTaglineText(dc, kTextCentre, kTextBottom, text);
    SelectObject(dc, keptFont);
}
