// The pixel rules of lines, rectangles, pattern brushes and bit block
// transfers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/gdi/classic_colors.h"
#include "platform/win32.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/support/case_name.h"

namespace {

// Draws small shapes through the GDI calls and compares the resulting surface, mostly pixel by
// pixel, with a rule worked out in the test itself. A test sets up its own surface and context, so
// no drawing carries over from one test to the next. Expected values are surface pixels with red
// in the high byte, whereas a COLORREF has red in the low byte; that is why red is 0xFF0000 here
// but RGB(255, 0, 0) in the calls. Handles are selected out of their context before they are
// deleted, because GDI does not delete an object properly while it is selected.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000;

int CountOf(Surface &surface, uint32_t pixel)
{
    int count = 0;
    for (uint32_t p : surface.pixels) count += p == pixel;
    return count;
}

TEST(Rectangle, OutlinesInsideItsRightAndBottomAndFillsTheInside)
{
    Canvas canvas(12, 12, kWhite);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ keptBrush = SelectObject(canvas.Dc(), red);
    // The context holds the only reference to this pen, so the clean-up gets the handle back from
    // the SelectObject that restores the old pen.
    HGDIOBJ keptPen = SelectObject(canvas.Dc(), CreatePen(PS_SOLID, 0, RGB(0, 0, 0)));
    ASSERT_TRUE(Rectangle(canvas.Dc(), 2, 3, 8, 9));
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // The box (2, 3, 8, 9) covers columns 2 to 7 and rows 3 to 8. The outline lies on the
            // outermost of these, which leaves columns 3 to 6 and rows 4 to 7 for the brush.
            const bool inside = x >= 2 && x <= 7 && y >= 3 && y <= 8;
            const bool outline = inside && (x == 2 || x == 7 || y == 3 || y == 8);
            const uint32_t expected = outline ? kBlack : inside ? kRed : kWhite;
            ASSERT_EQ(canvas.At(x, y), expected) << x << ", " << y;
        }
    }
    DeleteObject(SelectObject(canvas.Dc(), keptPen));
    SelectObject(canvas.Dc(), keptBrush);
    DeleteObject(red);
}

struct LineCase {
    const char *name;
    POINT from, to;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the name instead of the
// raw bytes of a failing case.
void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }

class LineToTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineToTest, DrawsFromTheStartAndLeavesOutTheEndPoint)
{
    const LineCase &line = GetParam();
    Canvas canvas(16, 16, kWhite);
    // No pen is selected, so the line comes out in the one the context starts with, expected to be
    // black.
    MoveToEx(canvas.Dc(), line.from.x, line.from.y, nullptr);
    ASSERT_TRUE(LineTo(canvas.Dc(), line.to.x, line.to.y));
    EXPECT_EQ(canvas.At(line.from.x, line.from.y), kBlack);
    EXPECT_EQ(canvas.At(line.to.x, line.to.y), kWhite);
    // One pixel per step along the longer axis: a width-0 pen is one pixel wide.
    const int steps =
        std::max(std::abs(line.to.x - line.from.x), std::abs(line.to.y - line.from.y));
    // The start is counted and the end is not, so pixels equal steps: (3, 2) to (6, 13) gives
    // max(3, 11) = 11.
    EXPECT_EQ(CountOf(canvas.Pixels(), kBlack), steps);
    POINT now;
    // Moving away is a way to read the current position, which MoveToEx hands back. It must be the
    // end point, although that pixel was not drawn, so that a following LineTo joins up.
    MoveToEx(canvas.Dc(), 0, 0, &now);
    EXPECT_EQ(now.x, line.to.x);
    EXPECT_EQ(now.y, line.to.y);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineToTest,
    testing::Values(LineCase{"right", {2, 5}, {12, 5}}, LineCase{"left", {12, 5}, {2, 5}},
                    LineCase{"down", {4, 1}, {4, 14}}, LineCase{"up", {4, 14}, {4, 1}},
                    LineCase{"diagonal", {1, 1}, {9, 9}}, LineCase{"steep", {3, 2}, {6, 13}},
                    LineCase{"shallow_back", {13, 9}, {1, 5}}),
    CaseName());

TEST(LineTo, ALineToItsOwnStartDrawsNothing)
{
    Canvas canvas(4, 4, kWhite);
    MoveToEx(canvas.Dc(), 2, 2, nullptr);
    LineTo(canvas.Dc(), 2, 2);
    EXPECT_EQ(CountOf(canvas.Pixels(), kBlack), 0);
}

// A 4 x 2 pattern whose pixels all differ, so that any misplaced tile shows.
HBITMAP NumberedPattern()
{
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 4, 2);
    HGDIOBJ kept = SelectObject(memory, bitmap);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) SetPixel(memory, x, y, RGB(10 * x, 100 + y, 7));
    }
    // Frees the bitmap from the context, which is about to go. The caller owns the bitmap and must
    // delete it.
    SelectObject(memory, kept);
    DeleteDC(memory);
    return bitmap;
}

// The surface value of a pattern pixel, built apart from RGB() because the byte order differs: (3,
// 1) gives red 30, green 101 and blue 7, or 0x1E6507.
uint32_t PatternPixel(int x, int y)
{
    return static_cast<uint32_t>(10 * x) << 16 | (100 + y) << 8 | 7;
}

TEST(PatternBrush, TilesFromTheContextsOriginAndOutlivesItsBitmap)
{
    HBITMAP bitmap = NumberedPattern();
    HBRUSH brush = CreatePatternBrush(bitmap);
    ASSERT_NE(brush, nullptr);
    // Deleted before the brush is first used, so the fill below succeeds only if the brush keeps
    // pixels of its own.
    ASSERT_TRUE(DeleteObject(bitmap));

    // The client area starts at (5, 3) of the window's surface.
    const POINT origin = {5, 3};
    Canvas canvas(20, 12, kWhite, origin);
    // The corner is deliberately off the 4 x 2 grid. Client pixel (3, 1) lies at (8, 4) on the
    // surface and must show pattern pixel (3, 1); tiling from the rectangle's corner or from the
    // surface's corner would both put (0, 0) there.
    const RECT part = {3, 1, 11, 7};
    FillRect(canvas.Dc(), &part, brush);
    for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x)
            ASSERT_EQ(canvas.At(origin.x + x, origin.y + y), PatternPixel(x % 4, y % 2))
                << x << ", " << y;
    }
    EXPECT_EQ(canvas.At(origin.x + 2, origin.y + 1), kWhite);
    DeleteObject(brush);
}

TEST(BitBlt, CopiesOnlyWhatLiesInsideBothTheSourceAndTheClip)
{
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 3, 3);
    HGDIOBJ kept = SelectObject(memory, bitmap);
    const RECT all = {0, 0, 3, 3};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

    Surface surface;
    surface.Resize(8, 8);
    for (uint32_t &p : surface.pixels) p = kWhite;
    // The context may only draw in columns 2 to 5 and rows 2 to 5.
    HDC dc = CreateSurfaceDC(&surface, {0, 0}, {2, 2, 6, 6});
    // Asks for 5 x 5 pixels, more than the source has, and must still succeed. Source and clip
    // together leave columns 2 to 3 and rows 4 to 5.
    ASSERT_TRUE(BitBlt(dc, 1, 4, 5, 5, memory, 0, 0, SRCCOPY));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The source has 3 x 3 pixels: destination columns 1 to 3, rows 4 to 6.
            const bool copied = x >= 2 && x <= 3 && y >= 4 && y <= 5;
            ASSERT_EQ(surface.Row(y)[x], copied ? kBlack : kWhite) << x << ", " << y;
        }
    }
    DeleteDC(dc);
    SelectObject(memory, kept);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST(BitBlt, ACopyWithinOneSurfaceReadsBeforeItWrites)
{
    struct Case {
        const char *name;
        POINT to, from;
    };
    // Opposite directions are paired because no single fixed scan order suits them all. In
    // "right", a copy running left to right in place would overwrite column 1 before reading it
    // and smear column 0 across the block.
    const Case cases[] = {
        {"right", {1, 0}, {0, 0}},          {"left", {0, 0}, {1, 0}},
        {"down", {0, 1}, {0, 0}},           {"up", {0, 0}, {0, 1}},
        {"down and right", {2, 1}, {0, 0}}, {"up and left", {0, 0}, {2, 1}},
    };
    // Each pixel holds its own position, red for the column and green for the row.
    auto Marked = [](int x, int y) { return static_cast<uint32_t>(x << 16 | y << 8); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(6, 6, kWhite);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) SetPixel(canvas.Dc(), x, y, RGB(x, y, 0));
        // With offsets of at most 2, the 4 x 4 block stays inside the 6 x 6 canvas, so clipping
        // plays no part.
        BitBlt(canvas.Dc(), c.to.x, c.to.y, 4, 4, canvas.Dc(), c.from.x, c.from.y, SRCCOPY);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                // The offset within the destination block, which also picks the source pixel. In
                // "down and right", (3, 2) has offset (1, 1) and expects the mark of (1, 1).
                const int dx = x - c.to.x, dy = y - c.to.y;
                const bool copied = dx >= 0 && dx < 4 && dy >= 0 && dy < 4;
                const uint32_t expected =
                    copied ? Marked(c.from.x + dx, c.from.y + dy) : Marked(x, y);
                ASSERT_EQ(canvas.At(x, y), expected) << x << ", " << y;
            }
        }
    }
}

TEST(FillRect, TakesASystemColourIndexPlusOneAsABrush)
{
    Canvas canvas(4, 4, kWhite);
    const RECT part = {1, 1, 3, 3};
    // The added one keeps colour index 0 apart from a null brush, which the last check expects to
    // be refused.
    EXPECT_EQ(FillRect(canvas.Dc(), &part, reinterpret_cast<HBRUSH>(COLOR_BTNSHADOW + 1)), 1);
    EXPECT_EQ(canvas.At(1, 1), 0x808080u);
    EXPECT_EQ(canvas.At(3, 3), kWhite) << "right and bottom excluded";
    EXPECT_EQ(FillRect(canvas.Dc(), &part, nullptr), 0);
}

TEST(DrawEdge, RaisedAndSunkenEdgesUseTheClassicColours)
{
    Canvas canvas(10, 10, kWhite);
    RECT box = {0, 0, 10, 10};
    // The edge is two rings, each one pixel wide, so BF_ADJUST moves left from 0 to 2 and bottom
    // from 10 to 8.
    ASSERT_TRUE(DrawEdge(canvas.Dc(), &box, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST));
    auto pixel = [](int index) {
        const COLORREF c = ClassicColor(index);
        return static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
    };
    EXPECT_EQ(canvas.At(0, 0), pixel(COLOR_3DLIGHT));
    EXPECT_EQ(canvas.At(9, 0), pixel(COLOR_3DDKSHADOW))
        << "the top-right corner belongs to the shade";
    EXPECT_EQ(canvas.At(9, 9), pixel(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.At(1, 1), pixel(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.At(8, 8), pixel(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(5, 5), pixel(COLOR_BTNFACE));
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.bottom, 8);

    // A fresh rectangle is needed because the first call shrank the other one. The sunken edge
    // then paints over both raised rings, with the dark colours now at the top left.
    RECT field = {0, 0, 10, 10};
    DrawEdge(canvas.Dc(), &field, EDGE_SUNKEN, BF_RECT);
    EXPECT_EQ(canvas.At(0, 0), pixel(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(1, 1), pixel(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.At(9, 9), pixel(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.At(8, 8), pixel(COLOR_3DLIGHT));
}

}  // namespace
