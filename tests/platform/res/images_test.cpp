// The title picture, the text box's pattern and the icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/icon.h"
#include "platform/res/dib.h"
#include "platform/res/icon_group.h"
#include "platform/win32.h"

namespace {

// Finds the stored pictures in the program's resources, decodes them and compares size, depth and
// pixels. The bitmap tests share StoredBitmap, the icon tests go from the group's directory to its
// images, and the Load tests use the Win32 calls. The last test decodes altered copies of one good
// bitmap. Pixels are compared as 0xRRGGBB, the reverse of a COLORREF's order.
constexpr uint32_t kLightGrey = 0xC0C0C0, kWhite = 0xFFFFFF, kBlue = 0x0000FF, kDarkBlue = 0x000080;

DibImage StoredBitmap(const char *name)
{
    ByteSpan data;
    DibImage image;
    // EXPECT and not ASSERT, which returns without a value and so does not compile in a function
    // that returns an image. After a failure the caller goes on with whatever image holds.
    EXPECT_TRUE(FindProgramResource(RT_BITMAP_ORDINAL, name, &data));
    EXPECT_TRUE(DecodeDib(data, false, &image));
    return image;
}

TEST(TitleBitmap, Is104By18In4BitsWithASixteenColourPalette)
{
    const DibImage title = StoredBitmap("TITLE");
    EXPECT_EQ(title.colors.width, 104);
    EXPECT_EQ(title.colors.height, 18);
    EXPECT_EQ(title.bitsPerPixel, 4);
    EXPECT_EQ(title.palette.size(), 16u);
}

TEST(TitleBitmap, UsesOnlyBlueDarkBlueAndTheBackgroundGrey)
{
    const DibImage title = StoredBitmap("TITLE");
    // The set reduces 104 x 18 = 1872 pixels to their distinct colours, so equality fails on an
    // extra colour as well as on a missing one.
    const std::set<uint32_t> used(title.colors.pixels.begin(), title.colors.pixels.end());
    EXPECT_EQ(used, (std::set<uint32_t>{kLightGrey, kBlue, kDarkBlue}));
}

TEST(TitleBitmap, LetteringRunsFromEdgeToEdge)
{
    DibImage title = StoredBitmap("TITLE");
    Surface &s = title.colors;
    auto lettered = [&s](int x, int y) { return s.Row(y)[x] != kLightGrey; };
    bool left = false, right = false, top = false, bottom = false;
    for (int y = 0; y < s.height; ++y) left |= lettered(0, y), right |= lettered(s.width - 1, y);
    for (int x = 0; x < s.width; ++x) top |= lettered(x, 0), bottom |= lettered(x, s.height - 1);
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
    EXPECT_TRUE(top);
    EXPECT_TRUE(bottom);
}

TEST(TitleBitmap, EveryShadowPixelLiesBelowAndRightOfAStroke)
{
    DibImage title = StoredBitmap("TITLE");
    Surface &s = title.colors;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            if (s.Row(y)[x] != kDarkBlue) continue;
            // The bounds come first because they guard the read of the pixel above and to the
            // left. A shadow at (5, 3) needs blue at (4, 2); a shadow in the first row or column
            // fails.
            ASSERT_TRUE(x > 0 && y > 0 && s.Row(y - 1)[x - 1] == kBlue) << x << ", " << y;
        }
    }
}

TEST(PatternBitmap, IsAnEightByEightCheckerOfLightGreyAndWhite)
{
    DibImage pattern = StoredBitmap("TAGBRUSH");
    ASSERT_EQ(pattern.colors.width, 8);
    ASSERT_EQ(pattern.colors.height, 8);
    EXPECT_EQ(pattern.bitsPerPixel, 4);
    EXPECT_EQ(pattern.palette.size(), 16u);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pattern.colors.Row(y)[x], (x + y) % 2 == 0 ? kLightGrey : kWhite)
                << x << ", " << y;
    }
}

TEST(LoadBitmap, GivesTheBitmapsSizeThroughGetObject)
{
    HBITMAP title = LoadBitmapA(nullptr, "Title");
    ASSERT_NE(title, nullptr);
    // The program passes the 24 bytes of the 32-bit structure.
    BITMAP size = {};
    EXPECT_EQ(GetObjectA(title, 24, &size), 24);
    EXPECT_EQ(size.bmWidth, 104);
    EXPECT_EQ(size.bmHeight, 18);
    EXPECT_TRUE(DeleteObject(title));
    EXPECT_EQ(LoadBitmapA(nullptr, "NoSuchBitmap"), nullptr);
}

TEST(IconGroup, HoldsA32And16PixelImageOf16ColoursNumbered1And2)
{
    ByteSpan data;
    std::vector<IconGroupEntry> entries;
    ASSERT_TRUE(FindProgramResource(RT_GROUP_ICON_ORDINAL, "Jestomat", &data));
    ASSERT_TRUE(ParseIconGroup(data, &entries));
    ASSERT_EQ(entries.size(), 2u);
    const int sizes[] = {32, 16};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(entries[i].width, sizes[i]);
        EXPECT_EQ(entries[i].height, sizes[i]);
        EXPECT_EQ(entries[i].bitsPerPixel, 4);
        EXPECT_EQ(entries[i].imageId, i + 1);
        ByteSpan image;
        DibImage decoded;
        // The group holds only a directory. The pixels are a resource of their own, found by the
        // number in imageId, which is passed as an ordinal and not as text.
        ASSERT_TRUE(
            FindProgramResource(RT_ICON_ORDINAL, MAKEINTRESOURCEA(entries[i].imageId), &image));
        ASSERT_TRUE(DecodeDib(image, true, &decoded));
        EXPECT_EQ(decoded.bitsPerPixel, 4);
        EXPECT_EQ(decoded.colors.width, sizes[i]);
        // The mask leaves the corners clear and covers the middle.
        const int middle = sizes[i] / 2;
        EXPECT_EQ(decoded.transparent.front(), 1);
        // The index is row times width plus column: 16 * 32 + 16 = 528 in the large image, 8 * 16
        // + 8 = 136 in the small one.
        EXPECT_EQ(decoded.transparent[static_cast<size_t>(middle) * sizes[i] + middle], 0);
    }
}

TEST(LoadIcon, PicksTheStandardSizeAndGivesNoneWhenMissing)
{
    HICON icon = LoadIconA(nullptr, "Jestomat");
    ASSERT_NE(icon, nullptr);
    // The size is read before DestroyIcon, while the handle still stands for an icon.
    EXPECT_EQ(LookUpIcon(icon)->colors.width, 32);
    EXPECT_TRUE(DestroyIcon(icon));
    HICON small = LoadIconOfSize("JESTOMAT", 16);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(LookUpIcon(small)->colors.width, 16);
    EXPECT_TRUE(DestroyIcon(small));
    EXPECT_EQ(LoadIconA(nullptr, "NoSuchIcon"), nullptr);
}

TEST(DecodeDib, RefusesDamagedHeadersAndShortPixelData)
{
    ByteSpan data;
    ASSERT_TRUE(FindProgramResource(RT_BITMAP_ORDINAL, "TAGBRUSH", &data));
    const std::vector<uint8_t> good(data.data, data.data + data.size);
    struct Damage {
        const char *what;
        size_t offset;
        uint8_t value;
    };
    // Each entry overwrites one byte of the header, whose fields are little-endian. Byte 7 is the
    // top of the width, so 0x40 turns 8 into 0x40000008; 17 palette colours are one more than 4
    // bits can number.
    const std::vector<Damage> damages = {
        {"header too small", 0, 12},       {"no width", 4, 0},
        {"huge width", 7, 0x40},           {"two planes", 12, 2},
        {"3 bits a pixel", 14, 3},         {"run-length compressed", 16, 2},
        {"palette beyond 4 bits", 32, 17},
    };
    DibImage image;
    for (const Damage &damage : damages) {
        std::vector<uint8_t> bad = good;
        bad[damage.offset] = damage.value;
        EXPECT_FALSE(DecodeDib({bad.data(), bad.size()}, false, &image)) << damage.what;
    }
    std::vector<uint8_t> mostNegative = good;
    // A negative height means rows stored from the top down, so a reader needs its magnitude, and
    // 2^31 does not fit a signed 32-bit integer.
    const uint8_t lowestHeight[] = {0x00, 0x00, 0x00, 0x80};
    std::copy(std::begin(lowestHeight), std::end(lowestHeight), mostNegative.begin() + 8);
    EXPECT_FALSE(DecodeDib({mostNegative.data(), mostNegative.size()}, false, &image))
        << "height of -2^31";
    EXPECT_FALSE(DecodeDib({good.data(), good.size() - 1}, false, &image)) << "one byte short";
    // The unaltered copy still decodes, so the refusals above come from the damage alone.
    EXPECT_TRUE(DecodeDib({good.data(), good.size()}, false, &image));
}

}  // namespace
