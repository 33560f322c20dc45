// Decoding and encoding text in the layer's ANSI code pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/code_page.h"

namespace {

// Each test runs a small table of byte strings and expected results through the code page
// functions, covering UTF-8 and Windows-1252. Reading the page from the environment and plain
// decoding come first, because the tests of display text build on `DecodeAnsi`: they use it to
// work out what they expect. Display text is judged as a whole string, which the random test
// compares with the decoder on long mixed input. The encoder's test comes last and goes the other
// way, from UTF-16 units to bytes.
constexpr char32_t R = kReplacementCharacter;

struct DecodeCase {
    const char *what;
    CodePage page;
    std::string bytes;
    std::u32string expected;
};

// The rows change the environment of the test process itself and ask again after each change, so
// they pass only while `CodePageOfEnvironment` reads the variables at every call rather than
// keeping its first answer.
TEST(CodePageOfEnvironment, FollowsTheCharacterSetOfTheLocaleThatLcCtypeTakes)
{
    const struct {
        const char *what;
        const char *lcAll, *lcCtype, *lang;  // null: unset
        CodePage expected;
    } cases[] = {
        {"nothing set is the C locale", nullptr, nullptr, nullptr, CodePage::Windows1252},
        {"C.UTF-8", "C.UTF-8", nullptr, nullptr, CodePage::Utf8},
        {"utf8 in lower case", nullptr, nullptr, "de_DE.utf8", CodePage::Utf8},
        {"a modifier after the set", nullptr, nullptr, "sr_RS.UTF-8@latin", CodePage::Utf8},
        {"another set", nullptr, nullptr, "de_DE.ISO-8859-15@euro", CodePage::Windows1252},
        {"a set named like UTF-8 but longer", nullptr, nullptr, "xx_XX.UTF-80", CodePage::Windows1252},
        {"LC_ALL before LC_CTYPE", "C", "C.UTF-8", nullptr, CodePage::Windows1252},
        {"LC_CTYPE before LANG", nullptr, "POSIX", "C.UTF-8", CodePage::Windows1252},
        {"an empty LC_ALL counts as unset", "", nullptr, "C.UTF-8", CodePage::Utf8},
    };
    // Same order as `values` below, since the index pairs a name with its value.
    const char *const names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        const char *const values[] = {row.lcAll, row.lcCtype, row.lang};
        for (size_t i = 0; i < std::size(names); ++i) {
            // Every row sets or clears all three variables, so neither the shell that started the
            // tests nor the row before can decide the result.
            if (values[i] != nullptr) setenv(names[i], values[i], 1);
            else unsetenv(names[i]);
        }
        EXPECT_EQ(CodePageOfEnvironment(), row.expected);
    }
    for (const char *name : names) unsetenv(name);
}

TEST(DecodeAnsi, DecodesValidTextAndReplacesWhatIsNot)
{
    // The number of marks matters. A lead byte takes the continuation bytes that follow it into
    // one mark, even when their value is not allowed: E0 80 AF gives one. C0 can't lead at all, so
    // C0 AF gives two. The literal before "A" is split because a hex escape would otherwise take
    // the A as another digit.
    const std::vector<DecodeCase> cases = {
        {"ASCII", CodePage::Utf8, "Hi!", U"Hi!"},
        {"two bytes", CodePage::Utf8, "caf\xC3\xA9", U"caf\u00E9"},
        {"three bytes", CodePage::Utf8, "\xE2\x82\xAC", U"\u20AC"},
        {"four bytes", CodePage::Utf8, "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"cut at the end", CodePage::Utf8, "ab\xE2\x82", {U'a', U'b', R}},
        {"cut before ASCII", CodePage::Utf8, "\xE2\x82" "A", {R, U'A'}},
        {"stray continuation", CodePage::Utf8, "\x80x", {R, U'x'}},
        {"overlong", CodePage::Utf8, "\xC0\xAF", {R, R}},
        {"overlong three bytes", CodePage::Utf8, "\xE0\x80\xAF", {R}},
        {"surrogate", CodePage::Utf8, "\xED\xA0\x80", {R}},
        {"beyond U+10FFFF", CodePage::Utf8, "\xF4\x90\x80\x80", {R}},
        {"never a lead byte", CodePage::Utf8, "\xFF\xFE", {R, R}},
        {"euro sign", CodePage::Windows1252, "\x80", U"\u20AC"},
        {"undefined byte", CodePage::Windows1252, "\x81\x8D\x8F\x90\x9D", {R, R, R, R, R}},
        {"Latin-1 range", CodePage::Windows1252, "caf\xE9", U"caf\u00E9"},
        {"quotes", CodePage::Windows1252, "\x93\x94", U"\u201C\u201D"},
    };
    for (const DecodeCase &c : cases)
        EXPECT_EQ(DecodeAnsi(c.bytes.data(), c.bytes.size(), c.page), c.expected) << c.what;
}

TEST(DecodeAnsi, ReadsNoFurtherThanTheLengthItIsGiven)
{
    const char text[] = "ab\xC3\xA9";
    // Three bytes end between C3 and A9. The A9 is still there in the array, so a decoder that
    // looked past the length would return é instead of the mark.
    EXPECT_EQ(DecodeAnsi(text, 3, CodePage::Utf8), (std::u32string{U'a', U'b', R}));
    EXPECT_EQ(DecodeAnsi(text, 0, CodePage::Utf8), U"");
}

TEST(DisplayCodePage, ReadsTextThatIsNotUtf8AsWindows1252InTheUtf8CodePage)
{
    const struct {
        const char *what;
        // The code page in force; `expected` is the one the text is then read in.
        CodePage ansi;
        std::string bytes;
        CodePage expected;
    } cases[] = {
        {"ASCII", CodePage::Utf8, "Hi!", CodePage::Utf8},
        {"valid UTF-8", CodePage::Utf8, "caf\xC3\xA9 \xF0\x9F\x98\x80", CodePage::Utf8},
        {"a Windows-1252 letter", CodePage::Utf8, "caf\xE9", CodePage::Windows1252},
        {"one bad byte among valid UTF-8", CodePage::Utf8, "\xC3\xA9t\xE9", CodePage::Windows1252},
        {"a sequence cut at the end", CodePage::Utf8, "ab\xE2\x82", CodePage::Windows1252},
        {"a bad byte after a long ASCII run", CodePage::Utf8, "0123456789abcdef\xE9", CodePage::Windows1252},
        {"a letter across runs of eight bytes", CodePage::Utf8, "0123456\xC3\xA9" "9abcdefgh", CodePage::Utf8},
        {"Windows-1252 code page", CodePage::Windows1252, "caf\xC3\xA9", CodePage::Windows1252},
    };
    // One bad byte changes the reading of the whole string: in C3 A9 74 E9 the final E9 makes the
    // first two bytes two Windows-1252 letters as well. In the row about runs of eight, C3 is the
    // eighth byte and A9 the ninth, so the letter lies across the boundary.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DisplayCodePage(c.bytes.data(), c.bytes.size(), c.ansi), c.expected);
        EXPECT_EQ(DecodeDisplayText(c.bytes.data(), c.bytes.size(), c.ansi),
                  DecodeAnsi(c.bytes.data(), c.bytes.size(), c.expected));
    }
}

// A text is UTF-8 for drawing exactly when decoding it needs no replacement
// mark, wherever a sequence falls among the blocks a long text is checked in.
TEST(DisplayCodePage, AgreesWithTheDecodingOnLongMixedTexts)
{
    // Every first and last character of each length, then what is not one.
    static const char *const kPieces[] = {
        "a", " ", "\xC2\x80", "\xDF\xBF", "\xD0\xB6", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80",
        "\xEF\xBF\xBF", "\xE6\x97\xA5", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xF0\x9F\x98\x80",
        "\xC0\x80", "\xC1\xBF", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80", "\xF8\x88\x80\x80\x80", "\xFF", "\x80", "\xC3", "\xE2\x82", "\xF0\x9F\x98"};
    // The count of valid pieces at the front of `kPieces`; a piece added there must raise it.
    // U+FFFD itself can't be one of them, as it is valid UTF-8 that decodes to the very mark the
    // test searches for.
    constexpr int kWholeCharacters = 13;
    // A fixed seed, so that a failing text comes up again on the next run.
    std::mt19937 random(20261224);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 20000; ++round) {
        // An ASCII run of any length first, so that what follows falls at
        // every place of a block, then mostly characters, now and then a
        // piece that is not one.
        std::string text(static_cast<size_t>(pick(0, 40)), 'x');
        const int pieces = pick(0, 60);
        for (int i = 0; i < pieces; ++i) {
            // One time in 41 the choice widens to all 26 pieces, half of them bad, so about one
            // piece in 82 is bad. Many texts stay valid, and many others have a single fault in a
            // long valid run.
            const int last = pick(0, 40) == 0 ? static_cast<int>(std::size(kPieces)) - 1 : kWholeCharacters - 1;
            text += kPieces[pick(0, last)];
        }
        const std::u32string decoded = DecodeAnsi(text.data(), text.size(), CodePage::Utf8);
        // Taken from the decoding and not from the pieces picked, because bad pieces can join into
        // a good character: C3 followed by 80 is À.
        const bool utf8 = decoded.find(kReplacementCharacter) == std::u32string::npos;
        ASSERT_EQ(DisplayCodePage(text.data(), text.size(), CodePage::Utf8) == CodePage::Utf8, utf8)
            << testing::PrintToString(text);
    }
}

// No length is passed, so the text ends at its null. Position 4 of "caf\xC3\xA9" steps back to 3,
// but with FF appended the string reads as Windows-1252, where each byte is a character, and 4
// stays 4. Looking only at the bytes near the position would miss that.
TEST(DisplayCharacterStart, StepsOverWholeCharactersOnlyOfAWholeStringThatIsUtf8)
{
    const struct {
        const char *what;
        CodePage ansi;
        const char *text;
        size_t position;
        size_t start;
    } cases[] = {
        {"ASCII", CodePage::Utf8, "abc", 2, 2},
        {"the first byte", CodePage::Utf8, "\xC3\xA9", 0, 0},
        {"inside a two-byte letter", CodePage::Utf8, "caf\xC3\xA9", 4, 3},
        {"the last byte of an emoji", CodePage::Utf8, "a\xF0\x9F\x98\x80z", 4, 1},
        {"the lead byte of an emoji", CodePage::Utf8, "a\xF0\x9F\x98\x80z", 1, 1},
        {"inside Cyrillic", CodePage::Utf8, "\xD0\xB6\xD0\xB6", 3, 2},
        {"a byte the text reads as Windows-1252 for its last one", CodePage::Utf8, "caf\xC3\xA9\xFF", 4, 4},
        {"a byte the text reads as Windows-1252 for its first one", CodePage::Utf8, "\xE9 caf\xC3\xA9", 6, 6},
        {"the Windows-1252 code page", CodePage::Windows1252, "caf\xC3\xA9", 4, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DisplayCharacterStart(c.text, c.position, c.ansi), c.start);
    }
}

TEST(EncodeAnsi, WritesUtf16InEitherCodePage)
{
    const std::u16string text = u"Don't \u00E9\u20AC\u4E2D";
    // `char16_t` and `uint16_t` are distinct types of the same width here, hence the cast.
    const auto *units = reinterpret_cast<const uint16_t *>(text.data());
    EXPECT_EQ(EncodeAnsi(units, text.size(), CodePage::Utf8), "Don't \xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD");
    // The euro sign has a byte of its own, 80, while U+4E2D has none and becomes a single question
    // mark.
    EXPECT_EQ(EncodeAnsi(units, text.size(), CodePage::Windows1252), "Don't \xE9\x80?");
    // Two UTF-16 units, a surrogate pair, which must come out as one four-byte sequence and not as
    // two of three bytes.
    const std::u16string pair = u"\U0001F600";
    EXPECT_EQ(EncodeAnsi(reinterpret_cast<const uint16_t *>(pair.data()), pair.size(), CodePage::Utf8),
              "\xF0\x9F\x98\x80");
}

}  // namespace
