// Text in the stock fonts: cell sizes, extents that match what is drawn,
// alignment, bad bytes, and the built-in font when no font file is found.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/font_faces.h"
#include "platform/win32.h"
#include "tests/platform/gdi/canvas.h"

namespace {

// Measures and draws text on small canvases and compares the extents and metrics reported with the
// pixels that were inked. The numbers rest on two cells: 16 pixels high for the system font, which
// a fresh context has selected, and 13 for the dialog font. The faces are state of the whole
// process, set through SetFontFolders, so a test that changes the folders has to put the usual
// ones back. The fixture at the end does this around the tests of the built-in font.
constexpr uint32_t kWhite = 0xFFFFFF;

// Measures a zero-terminated string in the font now selected. The size starts at -1 so that a call
// that wrote nothing cannot pass for an empty text, whose width is 0.
SIZE Extent(HDC dc, const char *text)
{
    SIZE size = {-1, -1};
    EXPECT_TRUE(GetTextExtentPointA(dc, text, static_cast<int>(std::strlen(text)), &size));
    return size;
}

TEST(Fonts, SystemFontIsBoldWithASixteenPixelCellAndTheDialogFontIsRegular)
{
    const FaceMetrics &system = MetricsOf(FontFaceKind::System);
    EXPECT_EQ(std::filesystem::path(system.file).filename(), "DejaVuSans-Bold.ttf")
        << "fontconfig finds the face of fonts-dejavu-core";
    EXPECT_TRUE(system.bold);
    EXPECT_EQ(system.ascent + system.descent, 16);
    const FaceMetrics &dialog = MetricsOf(FontFaceKind::Dialog);
    EXPECT_FALSE(dialog.bold);
    EXPECT_EQ(dialog.ascent + dialog.descent, 13);

    Canvas canvas(4, 4, kWhite);
    TEXTMETRICA metrics;
    ASSERT_TRUE(GetTextMetricsA(canvas.Dc(), &metrics));
    EXPECT_EQ(metrics.tmHeight, 16);
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, 16);
    EXPECT_EQ(metrics.tmWeight, 700);
    // The object given back shows that the system font was the default. The metrics read next must
    // follow the new selection, 13 rather than 16.
    EXPECT_EQ(SelectObject(canvas.Dc(), GetStockObject(DEFAULT_GUI_FONT)),
              GetStockObject(SYSTEM_FONT));
    ASSERT_TRUE(GetTextMetricsA(canvas.Dc(), &metrics));
    EXPECT_EQ(metrics.tmHeight, 13);
}

TEST(Fonts, AFaceLoadedAheadIsTheFaceThatDraws)
{
    // Drops faces that earlier tests loaded, so that the load ahead starts from nothing.
    SetFontFolders({});
    LoadFaceAhead(FontFaceKind::System);
    LoadFaceAhead(FontFaceKind::System);  // already loading or loaded: nothing more
    EXPECT_EQ(std::filesystem::path(MetricsOf(FontFaceKind::System).file).filename(),
              "DejaVuSans-Bold.ttf");
    Canvas canvas(4, 4, kWhite);
    EXPECT_GT(Extent(canvas.Dc(), "Ahead").cx, 0);
    LoadFaceAhead(FontFaceKind::Dialog);
    SetFontFolders({});  // waits for the load before dropping the faces
    EXPECT_EQ(MetricsOf(FontFaceKind::Dialog).ascent + MetricsOf(FontFaceKind::Dialog).descent, 13);
}

TEST(GetTextExtentPoint, AddsUpTheWidthsOfTheCharactersWithTheCellAsHeight)
{
    Canvas canvas(4, 4, kWhite);
    // The text is split after the space below, and the two widths must add up exactly. This holds
    // only while the width of a character does not depend on its neighbours.
    const SIZE whole = Extent(canvas.Dc(), "Proportional, isn't it?");
    EXPECT_EQ(whole.cy, 16);
    EXPECT_EQ(whole.cx,
              Extent(canvas.Dc(), "Proportional, ").cx + Extent(canvas.Dc(), "isn't it?").cx);
    EXPECT_GT(Extent(canvas.Dc(), "WWW").cx, Extent(canvas.Dc(), "iii").cx);
    EXPECT_EQ(Extent(canvas.Dc(), "").cx, 0);
    EXPECT_EQ(Extent(canvas.Dc(), "").cy, 16);
    SIZE size;
    // A negative length is refused rather than taken as "up to the terminator", which is what -1
    // means to DrawTextA below.
    EXPECT_FALSE(GetTextExtentPointA(canvas.Dc(), "x", -1, &size));
}

// One alignment and where it puts the cells. The expected places are codes, not pixels, since the
// width is known only once the text has been measured.
struct AlignCase {
    const char *what;
    UINT align;
    int expectedLeft;  // given the text's width w: 0 left, 1 centre, 2 right
    int expectedTop;   // 0 top at y, 1 bottom at y
};

TEST(TextOut, DrawsWithinTheCellsThatItsAlignmentPutsAtThePoint)
{
    const std::vector<AlignCase> cases = {
        {"default: top left", TA_TOP | TA_LEFT, 0, 0},
        {"bottom centre", TA_BOTTOM | TA_CENTER, 1, 1},
        {"bottom right", TA_BOTTOM | TA_RIGHT, 2, 1},
    };
    // Tall letters and letters with tails, so that the ink reaches towards both the top and the
    // bottom of the cell.
    const char *text = "Quite a jolly tagline";
    for (const AlignCase &c : cases) {
        Canvas canvas(300, 60, kWhite);
        HDC dc = canvas.Dc();
        const SIZE size = Extent(dc, text);
        SetBkMode(dc, TRANSPARENT);
        SetTextAlign(dc, c.align);
        const int x = 150, y = 30;
        ASSERT_TRUE(TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text))));
        // For a text 100 pixels wide at x = 150, the left edge is 150 when left aligned, 100 when
        // centred and 50 when right aligned.
        const int left = x - (c.expectedLeft == 1   ? size.cx / 2
                              : c.expectedLeft == 2 ? size.cx
                                                    : 0);
        // With y = 30 and a 16-pixel cell, bottom alignment puts the top at 14, so the ink has to
        // lie between rows 14 and 30.
        const int top = c.expectedTop == 1 ? y - size.cy : y;
        const RECT inked = canvas.Inked(kWhite);
        SCOPED_TRACE(c.what);
        EXPECT_GE(inked.top, top);
        EXPECT_LE(inked.bottom, top + size.cy);
        // Anti-aliased edges may stray a pixel past the advances.
        EXPECT_GE(inked.left, left - 1);
        EXPECT_LE(inked.right, left + size.cx + 1);
        // Without a least width, a few stray pixels inside the cells would satisfy the bounds
        // above.
        EXPECT_GT(inked.right - inked.left, size.cx * 3 / 4);
    }
}

TEST(TextOut, OpaqueModeFillsTheCellsWithTheBackgroundColour)
{
    Canvas canvas(100, 20, kWhite);
    SetBkColor(canvas.Dc(), RGB(0, 0, 128));
    SetBkMode(canvas.Dc(), OPAQUE);
    TextOutA(canvas.Dc(), 2, 1, "ab", 2);
    const SIZE size = Extent(canvas.Dc(), "ab");
    // The canvas gives pixels as 0xRRGGBB, so blue of 128 is 0x000080, while the COLORREF that RGB
    // makes holds blue in its third byte.
    EXPECT_EQ(canvas.At(2, 1), 0x000080u);
    // The last pixel of the cells: the text starts at row 1, so its last row is 1 + cy - 1 = cy.
    // The two checks after this one look one column and one row further, where the canvas must
    // still be white.
    EXPECT_EQ(canvas.At(2 + size.cx - 1, size.cy), 0x000080u);
    EXPECT_EQ(canvas.At(2 + size.cx, 1), kWhite);
    EXPECT_EQ(canvas.At(2, 1 + size.cy), kWhite);
}

TEST(TextOut, StrayBytesDrawAGlyphAndNeverCrash)
{
    // Read as UTF-8 these are a lead byte alone, a three-byte sequence cut short, bytes that never
    // occur, an encoded surrogate and continuation bytes with no lead.
    const std::vector<std::string> texts = {"\xC3", "ab\xE2\x82", "\xFF\xFE\xFD", "\xED\xA0\x80",
                                            "\x81\x8D"};
    for (const std::string &text : texts) {
        Canvas canvas(120, 20, kWhite);
        SIZE size;
        ASSERT_TRUE(
            GetTextExtentPointA(canvas.Dc(), text.data(), static_cast<int>(text.size()), &size));
        EXPECT_GT(size.cx, 0);
        ASSERT_TRUE(TextOutA(canvas.Dc(), 0, 0, text.data(), static_cast<int>(text.size())));
        EXPECT_LT(canvas.Inked(kWhite).left, size.cx) << "something was drawn";
    }
}

TEST(DrawText, MeasuresWithoutPrefixMarksAndUnderlinesTheMnemonic)
{
    Canvas canvas(200, 40, kWhite);
    HDC dc = canvas.Dc();
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    // An empty rectangle at (10, 5): DT_CALCRECT moves its right edge, so the width is right - 10.
    // The result is the height, one 13-pixel line.
    RECT measured = {10, 5, 10, 5};
    EXPECT_EQ(DrawTextA(dc, "&Delay", -1, &measured, DT_CALCRECT | DT_SINGLELINE), 13);
    EXPECT_EQ(measured.right - 10, Extent(dc, "Delay").cx);
    RECT twoLines = {0, 0, 0, 0};
    // Two lines of 13 pixels give 26, and the rectangle is as wide as the longer line, here the
    // first.
    EXPECT_EQ(
        DrawTextA(dc, "The delay must be between\n1 and 65 seconds", -1, &twoLines, DT_CALCRECT),
        26);
    EXPECT_EQ(twoLines.right, Extent(dc, "The delay must be between").cx);
    RECT ampersand = {0, 0, 0, 0};
    DrawTextA(dc, "A&&B", -1, &ampersand, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(ampersand.right, Extent(dc, "A&B").cx);

    SetBkMode(dc, TRANSPARENT);
    RECT place = {0, 0, 200, 40};
    DrawTextA(dc, "&Delay", -1, &place, DT_SINGLELINE | DT_LEFT);
    // The underline runs under the D, one row below the base line.
    const int underline = MetricsOf(FontFaceKind::Dialog).ascent + 1;
    // The text starts at x = 0, so half this width is a column under the D. The second check looks
    // under the middle of the "e", where the same row has to stay white.
    const int dWidth = Extent(dc, "D").cx;
    EXPECT_EQ(canvas.At(dWidth / 2, underline), 0u);
    EXPECT_EQ(canvas.At(dWidth + Extent(dc, "e").cx / 2, underline), kWhite);
}

// Runs with no font folder that holds a face, then puts the real ones back.
class WithoutFontFiles : public testing::Test {
protected:
    void SetUp() override { SetFontFolders({"/nonexistent-font-folder"}); }
    // Without this, later tests in the process that expect DejaVu would still get the built-in
    // font.
    void TearDown() override { SetFontFolders({}); }
};

TEST_F(WithoutFontFiles, TheBuiltInFontKeepsTheCellAndDrawsText)
{
    // An empty file name is how the metrics tell that no font file is behind the face.
    EXPECT_EQ(MetricsOf(FontFaceKind::System).file, "");
    Canvas canvas(200, 20, kWhite);
    const SIZE size = Extent(canvas.Dc(), "Hello");
    EXPECT_EQ(size.cy, 16);
    EXPECT_GT(size.cx, 0);
    EXPECT_EQ(Extent(canvas.Dc(), "Hel").cx + Extent(canvas.Dc(), "lo").cx, size.cx);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    // Nine bytes: "Hello " takes six, the two-byte é follows, and then a byte that is not valid
    // UTF-8.
    ASSERT_TRUE(TextOutA(canvas.Dc(), 0, 0, "Hello \xC3\xA9\xFF", 9));
    const RECT inked = canvas.Inked(kWhite);
    EXPECT_LT(inked.left, inked.right);
    EXPECT_LE(inked.bottom, 16);
}

// Where no face can be had, the built-in font's pixels grow by whole
// pixels on a scaled surface: each one a block of scale × scale.
TEST_F(WithoutFontFiles, TheBuiltInFontGrowsByWholePixelsWhenScaled)
{
    const GlyphImage &glyph = GlyphOf(FontFaceKind::System, U'H');
    const GlyphImage &twice = GlyphOf(FontFaceKind::System, U'H', 2);
    ASSERT_EQ(twice.width, 2 * glyph.width);
    ASSERT_EQ(twice.height, 2 * glyph.height);
    EXPECT_EQ(twice.top, 2 * glyph.top);
    // Halving the coordinates finds the source pixel: (4, 2), (5, 2), (4, 3) and (5, 3) of the
    // larger glyph must all equal (2, 1) of the smaller.
    for (int y = 0; y < twice.height; ++y) {
        for (int x = 0; x < twice.width; ++x)
            ASSERT_EQ(twice.coverage[static_cast<size_t>(y) * twice.width + x],
                      glyph.coverage[static_cast<size_t>(y / 2) * glyph.width + x / 2])
                << x << ", " << y;
    }
}

}  // namespace
