/*
 * Measures the stock GUI font on a temporary memory DC and scales rectangles by the result.
 */
#include "platform/user/dialogs/dialog_units.h"

#include <cstdint>

namespace {

// a * b / c rounded half away from zero, as MulDiv computes it.
int ScaleRounded(int a, int b, int c)
{
    int64_t product = static_cast<int64_t>(a) * b;
    int64_t half = c / 2;
    // Division truncates, so half is added away from zero: with c = 4, 6 gives 2 and -6 gives -2.
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

DialogBaseUnits DialogFontBaseUnits()
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{0, 0};
    GetTextExtentPointA(dc, kAlphabet, 52, &extent);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    DeleteDC(dc);
    // Adding 26 rounds to nearest: a width of 338 gives 364 / 52 = 7.
    return DialogBaseUnits{static_cast<int>((extent.cx + 26) / 52),
                           static_cast<int>(metrics.tmHeight)};
}

RECT DialogUnitsToPixels(RECT units, DialogBaseUnits base)
{
    // Each field is scaled alone, so right and bottom may hold a size or an edge.
    return RECT{ScaleRounded(units.left, base.x, 4), ScaleRounded(units.top, base.y, 8),
                ScaleRounded(units.right, base.x, 4), ScaleRounded(units.bottom, base.y, 8)};
}
