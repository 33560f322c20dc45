// The tagline window's layout functions.
#include <gtest/gtest.h>

#include <cstdlib>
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
    const std::vector<Centring> cases = {{104, 248}, {601, 0}, {603, -1},
                                         {600, 0},   {0, 300}, {1, 299}};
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

TEST(FitDisplayText, CutsATextOnePixelWiderThanTheLimitByOnePixel)
{
    std::string fits(579, 'x'), wider(580, 'x');  // a pixel each
    FakeMeasure once{1}, twice{1};
    FitDisplayText(fits.data(), Measure, &once);
    FitDisplayText(wider.data(), Measure, &twice);
    EXPECT_EQ(std::strlen(fits.c_str()), 579u);
    EXPECT_EQ(std::strlen(wider.c_str()), 579u);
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

// The shortening as a loop that measures the remaining text after each
// character it removes: what FitDisplayText must give, without its cost. The
// characters are those of the whole text as it came, so the bytes are left
// as they are until the end.
int FitByRemovingCharacters(char *text, TextMeasure measure, void *context)
{
    const char *end = text + std::strlen(text);
    SIZE size = measure(text, static_cast<int>(end - text), context);
    const int height = size.cy;
    while (size.cx > kDisplayTextWidthLimit && end > text) {
        end = CharPrevA(text, end);
        size = measure(text, static_cast<int>(end - text), context);
    }
    text[end - text] = '\0';
    return height;
}

// A measure that decodes like UTF-8 and adds up an advance per character: a
// byte sequence cut short or invalid counts as replacement marks, so a
// prefix cut inside a character can be narrower, or wider, than with the
// character whole.
struct Utf8LikeMeasure {
    int replacement;    // the advance of a replacement mark
    int advances[256];  // by first byte of a character
    int calls = 0;
};

SIZE MeasureUtf8Like(const char *text, int length, void *context)
{
    auto *fake = static_cast<Utf8LikeMeasure *>(context);
    ++fake->calls;
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    int width = 0;
    for (int i = 0; i < length;) {
        const unsigned char lead = bytes[i];
        const int size = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 0;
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

// What a character is to FitDisplayText is CharPrevA's: on Windows, a byte
// of Windows-1252; in our layer under a UTF-8 locale, which these tests set,
// a whole UTF-8 character of a text that is valid UTF-8, else a byte.
#ifdef _WIN32
constexpr bool kUtf8CodePage = false;
#else
const bool kUtf8CodePage = setenv("LC_ALL", "C.UTF-8", 1) == 0;
#endif

class FitDisplayTextInTheCodePage : public testing::Test {
protected:
    void SetUp() override
    {
#ifdef _WIN32
        ASSERT_EQ(GetACP(), 1252u) << "the expected cuts are those of Windows-1252";
#else
        ASSERT_TRUE(kUtf8CodePage);
#endif
    }
};

// 'x' 3 pixels, every other character 9, a cut or invalid sequence 1 per byte.
Utf8LikeMeasure NarrowCutMeasure()
{
    Utf8LikeMeasure fake{};
    fake.replacement = 1;
    for (int &advance : fake.advances) advance = 9;
    fake.advances[static_cast<unsigned char>('x')] = 3;
    return fake;
}

std::string Repeated(const std::string &piece, size_t times)
{
    std::string text;
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

TEST_F(FitDisplayTextInTheCodePage, NeverCutsACharacterOfAValidUtf8Text)
{
    const std::string x191(191, 'x'), x192(192, 'x');
    const struct {
        const char *name;
        std::string text;
        size_t keptUtf8;         // bytes kept in a UTF-8 code page
        size_t keptWindows1252;  // and where every byte is a character
    } cases[] = {
        // 576 pixels of 'x', then a character that no longer fits, whose
        // first bytes alone would.
        {"an emoji at the limit",
         x192 + "\xF0\x9F\x98\x80"
                "xx",
         192, 195},
        {"a two-byte letter at the limit",
         x192 + "\xC3\xA9"
                "xx",
         192, 193},
        {"Cyrillic text", Repeated("\xD0\xB6", 70), 128, 129},
        // Not valid UTF-8 for its last byte: every byte is a character, even
        // where those before read as UTF-8.
        {"Windows-1252 bytes that pair up as UTF-8", x191 + "\xC3\xA9\xC3\xA9\xFF", 192, 192},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        Utf8LikeMeasure fake = NarrowCutMeasure();
        FitDisplayText(text.data(), MeasureUtf8Like, &fake);
        EXPECT_EQ(std::strlen(text.c_str()), kUtf8CodePage ? c.keptUtf8 : c.keptWindows1252);
    }
}

TEST_F(FitDisplayTextInTheCodePage, CutsWhereRemovingOneCharacterAtATimeCuts)
{
    std::mt19937 random(20261223);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Plain, accented and three- and four-byte characters, then cut pieces
    // of them and stray bytes.
    static const char *const kPieces[] = {
        "a",    "i",        " ",    "W",   "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
        "\xC3", "\xE2\x82", "\x80", "\xFF"};
    constexpr int kWholeCharacters = 7;
    for (int round = 0; round < 3000; ++round) {
        Utf8LikeMeasure fake{};
        fake.replacement = pick(0, 24);
        for (int &advance : fake.advances) advance = pick(0, 3) == 0 ? 0 : pick(1, 20);

        // Valid UTF-8 in every other round, from none to a few thousand bytes.
        const int lastPiece =
            round % 2 == 0 ? kWholeCharacters - 1 : static_cast<int>(std::size(kPieces)) - 1;
        std::string text;
        const int pieces = pick(0, 3) == 0 ? pick(300, 1500) : pick(0, 200);
        for (int i = 0; i < pieces; ++i) text += kPieces[pick(0, lastPiece)];

        std::string expected = text;
        const int expectedHeight = FitByRemovingCharacters(expected.data(), MeasureUtf8Like, &fake);
        const int height = FitDisplayText(text.data(), MeasureUtf8Like, &fake);
        ASSERT_EQ(std::string(text.c_str()), std::string(expected.c_str())) << "round " << round;
        ASSERT_EQ(height, expectedHeight);
    }
}

TEST_F(FitDisplayTextInTheCodePage, MeasuresAMillionByteTaglineOnlyNearTheLimit)
{
    const struct {
        const char *name;
        std::string character;
    } cases[] = {
        {"ASCII", "x"},
        {"Cyrillic", "\xD0\xB6"},
        {"emoji", "\xF0\x9F\x98\x80"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = Repeated(c.character, 1000000 / c.character.size());
        Utf8LikeMeasure fake = NarrowCutMeasure();
        FitDisplayText(text.data(), MeasureUtf8Like, &fake);
        EXPECT_LE(fake.calls, 32);
        EXPECT_GT(std::strlen(text.c_str()), 0u);
        EXPECT_LE(
            MeasureUtf8Like(text.c_str(), static_cast<int>(std::strlen(text.c_str())), &fake).cx,
            kDisplayTextWidthLimit);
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
