// The tagline window's client area as PaintTaglineWindow draws it, pixel
// by pixel where the layout fixes pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "app/tagline_paint.h"
#include "app/program_state.h"
#include "app/window_resources.h"
#include "platform/gdi/font_faces.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/win32.h"
#include "tests/platform/gdi/canvas.h"

namespace {

constexpr uint32_t kLightGrey = 0xC0C0C0, kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr int kClientWidth = 598, kClientHeight = 48;

// The client area after a paint, with the resources loaded as the window's
// creation loads them.
class PaintedWindow : public testing::Test {
protected:
    // The brush and the title bitmap end up in the globals PatternBrush and TitleBitmap, where the
    // paint finds them and from where TearDown deletes them.
    void SetUp() override
    {
        HBITMAP title = LoadBitmapA(nullptr, "TITLE");
        HBITMAP brushBitmap = LoadBitmapA(nullptr, "TAGBRUSH");
        ASSERT_NE(title, nullptr);
        ASSERT_NE(brushBitmap, nullptr);
        TakePatternBrushFrom(brushBitmap);
        TakeTitleBitmap(title);
    }
    void TearDown() override
    {
        DeleteObject(TitleBitmap);
        DeleteObject(PatternBrush);
        // The pointer refers to a buffer local to the test body, which is gone by now, so it must
        // not stay behind in the global.
        DisplayText = nullptr;
    }

    // The text must be a writable buffer, because painting shortens a too wide tagline in place.
    // Null is allowed and stands for no tagline.
    void Paint(char *text)
    {
        DisplayText = text;
        PaintTaglineWindow(canvas.Dc());
    }

    Canvas canvas{kClientWidth, kClientHeight, kLightGrey};
};

// The expected pattern inside the box, anchored at the canvas origin: (10, 25) has the odd sum 35
// and is white, (299, 33) has 332 and is light grey.
uint32_t Chequer(int x, int y) { return (x + y) % 2 == 0 ? kLightGrey : kWhite; }

// The two colours meet at two corners, so the ranges are uneven on purpose: the black top row
// stops at 589 because white owns (590, 24), and the white bottom row starts at 10 because black
// owns (9, 42).
TEST_F(PaintedWindow, FramesTheBoxBlackAboveAndLeftAndWhiteBelowAndRight)
{
    char empty[] = "";
    Paint(empty);  // with a text height of 16 the frame's top row is 24
    for (int x = 9; x <= 589; ++x) ASSERT_EQ(canvas.At(x, 24), kBlack) << x;
    for (int y = 24; y <= 42; ++y) ASSERT_EQ(canvas.At(9, y), kBlack) << y;
    for (int y = 24; y <= 42; ++y) ASSERT_EQ(canvas.At(590, y), kWhite) << y;
    for (int x = 10; x <= 590; ++x) ASSERT_EQ(canvas.At(x, 42), kWhite) << x;
    EXPECT_EQ(canvas.At(590, 24), kWhite) << "top-right corner";
    EXPECT_EQ(canvas.At(9, 42), kBlack) << "bottom-left corner";
    for (int y = 25; y <= 41; ++y) {
        for (int x = 10; x <= 589; ++x) ASSERT_EQ(canvas.At(x, y), Chequer(x, y)) << x << ", " << y;
    }
    // Nothing outside the outline: columns 8 and 591, rows 23 and 43.
    for (int y = 23; y <= 43; ++y) {
        EXPECT_EQ(canvas.At(8, y), kLightGrey) << y;
        EXPECT_EQ(canvas.At(591, y), kLightGrey) << y;
    }
    for (int x = 8; x <= 591; ++x) {
        EXPECT_EQ(canvas.At(x, 23), kLightGrey) << x;
        EXPECT_EQ(canvas.At(x, 43), kLightGrey) << x;
    }
}

TEST_F(PaintedWindow, CopiesTheTitleToColumns248To351AndRows3To20WithoutARectangle)
{
    char text[] = "A tagline";
    Paint(text);
    Surface &title = LookUpBitmap(TitleBitmap)->surface;
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 104; ++x)
            ASSERT_EQ(canvas.At(248 + x, 3 + y), title.Row(y)[x]) << x << ", " << y;
    }
    // The ring just around the picture, and the picture's own corners, are
    // the window's grey: no edge of the bitmap shows.
    for (int x = 247; x <= 352; ++x) {
        EXPECT_EQ(canvas.At(x, 2), kLightGrey) << x;
        EXPECT_EQ(canvas.At(x, 21), kLightGrey) << x;
    }
    for (int y = 2; y <= 21; ++y) {
        EXPECT_EQ(canvas.At(247, y), kLightGrey) << y;
        EXPECT_EQ(canvas.At(352, y), kLightGrey) << y;
    }
    EXPECT_EQ(canvas.At(351, 3), kLightGrey);
    EXPECT_EQ(canvas.At(248, 20), kLightGrey);
}

TEST_F(PaintedWindow, DrawsTheTextCentredInRows25To40OverTheChequer)
{
    char text[] = "Jolly good, Mr. Tagline.";
    Paint(text);
    bool drawn = false;
    for (int y = 25; y <= 41; ++y) {
        for (int x = 10; x <= 589; ++x) {
            const bool text = canvas.At(x, y) != Chequer(x, y);
            ASSERT_FALSE(text && y == 41) << "the row under the text stays chequer: " << x;
            drawn |= text;
        }
    }
    EXPECT_TRUE(drawn);
    // Centred on x = 299: as much ink left of it as right, within a pixel or two.
    int first = 600, last = -1;
    for (int y = 25; y <= 40; ++y) {
        for (int x = 10; x <= 589; ++x) {
            if (canvas.At(x, y) != Chequer(x, y))
                first = std::min(first, x), last = std::max(last, x);
        }
    }
    EXPECT_NEAR((first + last) / 2.0, 299, 2.0);
}

// The built-in bitmap font draws every ink pixel solid, so the text's place
// shows to the pixel.
class PaintedInTheBuiltInFont : public PaintedWindow {
protected:
    void SetUp() override
    {
        SetFontFolders({"/nonexistent-font-folder"});
        PaintedWindow::SetUp();
    }
    void TearDown() override
    {
        PaintedWindow::TearDown();
        SetFontFolders({});
    }
};

TEST_F(PaintedInTheBuiltInFont, CentresTheTextExactlyOnColumn299)
{
    char text[] = "Jolly good, Mr. Tagline.";
    const int length = static_cast<int>(std::strlen(text));
    Paint(text);
    // The same text alone from column 0: where its ink lies in its cells.
    Canvas alone{kClientWidth, kClientHeight, kWhite};
    SelectObject(alone.Dc(), GetStockObject(SYSTEM_FONT));
    SetBkMode(alone.Dc(), TRANSPARENT);
    TextOutA(alone.Dc(), 0, 0, text, length);
    SIZE size;
    GetTextExtentPointA(alone.Dc(), text, length, &size);
    const RECT ink = alone.Inked(kWhite);
    ASSERT_LT(ink.left, ink.right);

    int first = 600, last = -1;
    for (int y = 25; y <= 40; ++y) {
        for (int x = 10; x <= 589; ++x) {
            if (canvas.At(x, y) != Chequer(x, y))
                first = std::min(first, x), last = std::max(last, x);
        }
    }
    const int cellsLeft = 299 - size.cx / 2;
    EXPECT_EQ(first, cellsLeft + ink.left);
    EXPECT_EQ(last, cellsLeft + ink.right - 1);
}

TEST_F(PaintedWindow, ShortensATooWideTaglineInPlaceToFitTheBox)
{
    std::string text;
    for (int i = 0; i < 12; ++i) text += "Much too long for one box. ";
    Paint(text.data());
    // The cut is a terminator written into the buffer. The string object does not notice it and
    // still reports its full 12 x 27 = 324 bytes, so the kept length has to come from strlen.
    const size_t kept = std::strlen(text.c_str());
    EXPECT_LT(kept, text.size());
    SIZE size;
    SelectObject(canvas.Dc(), GetStockObject(SYSTEM_FONT));
    GetTextExtentPointA(canvas.Dc(), text.c_str(), static_cast<int>(kept), &size);
    EXPECT_LE(size.cx, 579);
    GetTextExtentPointA(canvas.Dc(), text.c_str(), static_cast<int>(kept) + 1, &size);
    EXPECT_GT(size.cx, 579) << "only as much as needed was removed";
    // Nothing was drawn beside the box.
    for (int y = 25; y <= 41; ++y) {
        EXPECT_EQ(canvas.At(8, y), kLightGrey);
        EXPECT_EQ(canvas.At(591, y), kLightGrey);
    }
}

// SelectObject returns the object it replaces, so each final call reveals what the paint left
// selected. The font is set beforehand to something other than the system font, so a paint that
// merely put the system font back would fail here.
TEST_F(PaintedWindow, LeavesTheContextAsItFoundIt)
{
    HGDIOBJ pen = GetStockObject(BLACK_PEN), brush = GetStockObject(WHITE_BRUSH);
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    SelectObject(canvas.Dc(), font);
    char text[] = "Tidy";
    Paint(text);
    EXPECT_EQ(SelectObject(canvas.Dc(), GetStockObject(NULL_PEN)), pen);
    EXPECT_EQ(SelectObject(canvas.Dc(), GetStockObject(NULL_BRUSH)), brush);
    EXPECT_EQ(SelectObject(canvas.Dc(), GetStockObject(SYSTEM_FONT)), font);
}

TEST_F(PaintedWindow, WithoutATaglineDrawsTheEmptyBox)
{
    Paint(nullptr);
    EXPECT_EQ(canvas.At(9, 24), kBlack);
    EXPECT_EQ(canvas.At(299, 33), Chequer(299, 33));
}

// The columns of the client area where the text's cells (rows 25 to 40)
// show ink rather than chequer, at a scale: first and last, in pixels of
// the paint (device columns divided by the scale).
std::pair<double, double> InkColumns(Canvas &canvas, int scale)
{
    int first = 600 * scale, last = -1;
    for (int y = 25 * scale; y < 41 * scale; ++y) {
        for (int x = 10 * scale; x < 590 * scale; ++x) {
            if (canvas.At(x, y) != Chequer(x / scale, y / scale))
                first = std::min(first, x), last = std::max(last, x);
        }
    }
    return {static_cast<double>(first) / scale, static_cast<double>(last + 1) / scale};
}

// On a desktop at 200 % the same paint covers 2 × 2 device pixels for each
// pixel: outside the text's cells each block is the pixel of the unscaled
// paint (the title picture and the chequer grown by whole pixels, the lines
// two pixels wide); the text comes from the face at twice its size, so its
// edges do not fall in 2 × 2 blocks, and it lies where the unscaled text lies.
TEST_F(PaintedWindow, OnATwiceScaledSurfaceDrawsEachPixelAsABlockAndTheTextSharp)
{
    char text[] = "Jolly good, Mr. Tagline.";
    Paint(text);
    Canvas scaled{kClientWidth, kClientHeight, kLightGrey, {0, 0}, 2};
    char same[] = "Jolly good, Mr. Tagline.";
    DisplayText = same;
    PaintTaglineWindow(scaled.Dc());

    int unevenBlocks = 0;
    for (int y = 0; y < kClientHeight; ++y) {
        for (int x = 0; x < kClientWidth; ++x) {
            const uint32_t block[] = {scaled.At(2 * x, 2 * y), scaled.At(2 * x + 1, 2 * y),
                                      scaled.At(2 * x, 2 * y + 1), scaled.At(2 * x + 1, 2 * y + 1)};
            const bool inTextCells = y >= 25 && y <= 40 && x >= 10 && x <= 589;
            if (!inTextCells) {
                for (uint32_t pixel : block) ASSERT_EQ(pixel, canvas.At(x, y)) << x << ", " << y;
            } else if (block[0] != block[1] || block[0] != block[2] || block[0] != block[3]) {
                ++unevenBlocks;
            }
        }
    }
    EXPECT_GT(unevenBlocks, 100) << "the text was drawn as enlarged pixels";
    const auto [first, last] = InkColumns(canvas, 1);
    const auto [scaledFirst, scaledLast] = InkColumns(scaled, 2);
    EXPECT_NEAR(scaledFirst, first, 1.0);
    EXPECT_NEAR(scaledLast, last, 1.0);
}

}  // namespace
