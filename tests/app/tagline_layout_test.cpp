// The tagline window's layout functions.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/tagline_layout.h"

namespace {

struct Centring {
    int input;
    int left;
};

TEST(WindowLeft, CentresTheWindowTruncatingTowardZero)
{
    const std::vector<Centring> cases = {
        {640, 20}, {800, 100}, {1024, 212}, {1280, 340}, {599, 0}, {597, -1}, {600, 0},
    };
    for (const Centring &c : cases) EXPECT_EQ(WindowLeft(c.input), c.left) << c.input;
}

TEST(TitleLeft, CentresThePictureByItsWidthTruncatingTowardZero)
{
    const std::vector<Centring> cases = {{104, 248}, {601, 0}, {603, -1}, {600, 0}, {0, 300}, {1, 299}};
    for (const Centring &c : cases) EXPECT_EQ(TitleLeft(c.input), c.left) << c.input;
}

// Measures `length` bytes as so many pixels each, taller on every call
// after the first, so that the height that counts can be told apart.
struct FakeMeasure {
    int pixelsPerByte;
    int calls = 0;
};

SIZE Measure(const char *, int length, void *context)
{
    auto *fake = static_cast<FakeMeasure *>(context);
    ++fake->calls;
    return {length * fake->pixelsPerByte, fake->calls == 1 ? 16 : 30};
}

TEST(FitDisplayText, KeepsATextOfExactlyTheLimitWhole)
{
    std::string text(193, 'x');  // 193 x 3 = 579 pixels
    FakeMeasure fake{3};
    EXPECT_EQ(FitDisplayText(text.data(), Measure, &fake), 16);
    EXPECT_EQ(std::strlen(text.c_str()), 193u);
    EXPECT_EQ(fake.calls, 1);
}

TEST(FitDisplayText, ShortensAWiderTextForGoodAndReturnsTheFirstHeight)
{
    std::string text(200, 'y');  // 600 pixels
    FakeMeasure fake{3};
    EXPECT_EQ(FitDisplayText(text.data(), Measure, &fake), 16) << "the first measurement's height";
    EXPECT_EQ(std::strlen(text.c_str()), 193u);

    FakeMeasure again{3};
    FitDisplayText(text.data(), Measure, &again);
    EXPECT_EQ(std::strlen(text.c_str()), 193u) << "the lost characters do not come back";
    EXPECT_EQ(again.calls, 1);
}

// The shortening as a loop that measures the whole remaining text after each
// byte it removes: what FitDisplayText must give, without its cost.
int FitByRemovingBytes(char *text, TextMeasure measure, void *context)
{
    int length = static_cast<int>(std::strlen(text));
    SIZE size = measure(text, length, context);
    const int height = size.cy;
    while (size.cx > 579 && length > 0) {
        text[--length] = '\0';
        size = measure(text, length, context);
    }
    return height;
}

// A measure that decodes like UTF-8 and adds up an advance per character: a
// byte sequence cut short or invalid counts as replacement marks, so a
// prefix cut inside a character can be wider than with the character whole.
struct Utf8LikeMeasure {
    int replacement;     // the advance of a replacement mark
    int advances[256];   // by first byte of a character
};

SIZE MeasureUtf8Like(const char *text, int length, void *context)
{
    const auto *fake = static_cast<const Utf8LikeMeasure *>(context);
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    int width = 0;
    for (int i = 0; i < length;) {
        const unsigned char lead = bytes[i];
        const int size = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        int whole = size > 0 && i + size <= length;
        for (int k = 1; whole && k < size; ++k) whole = (bytes[i + k] & 0xC0) == 0x80;
        if (whole) {
            width += fake->advances[lead];
            i += size;
        } else {
            width += fake->replacement;
            ++i;
        }
    }
    return {width, 16};
}

TEST(FitDisplayText, CutsWhereRemovingOneByteAtATimeCuts)
{
    std::mt19937 random(20261223);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 3000; ++round) {
        Utf8LikeMeasure fake{};
        fake.replacement = pick(0, 24);
        for (int &advance : fake.advances) advance = pick(0, 3) == 0 ? 0 : pick(1, 20);

        // Plain, accented and three- and four-byte characters, cut pieces of
        // them and stray bytes, from none to a few thousand bytes.
        static const char *const kPieces[] = {"a", "i", " ", "W", "\xC3\xA9", "\xE2\x82\xAC",
                                              "\xF0\x9F\x98\x80", "\xC3", "\xE2\x82", "\x80", "\xFF"};
        std::string text;
        const int pieces = pick(0, 3) == 0 ? pick(300, 1500) : pick(0, 200);
        for (int i = 0; i < pieces; ++i) text += kPieces[pick(0, std::size(kPieces) - 1)];

        std::string expected = text;
        const int expectedHeight = FitByRemovingBytes(expected.data(), MeasureUtf8Like, &fake);
        const int height = FitDisplayText(text.data(), MeasureUtf8Like, &fake);
        ASSERT_EQ(std::string(text.c_str()), std::string(expected.c_str())) << "round " << round;
        ASSERT_EQ(height, expectedHeight);
    }
}

TEST(FitDisplayText, StopsAtAnEmptyTextWhateverTheMeasure)
{
    std::string text = "ab";
    FakeMeasure huge{1000};
    FitDisplayText(text.data(), Measure, &huge);
    EXPECT_STREQ(text.c_str(), "");
}

}  // namespace
