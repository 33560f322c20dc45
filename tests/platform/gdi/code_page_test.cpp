// The layer's ANSI code pages: which ones a locale has, and text decoded
// and encoded in them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gdi/code_page.h"

namespace {

// Tables of inputs and expected results drive these checks, from the choice of code pages by
// locale, through decoding and encoding, to the display functions, which choose between UTF-8 and
// the language's code page for each string, and to the bounds of single characters. The expected
// page or span stands in each row, so a new case is a new row. Only the first test changes process
// state, the locale variables. R is what decoding gives for bytes that form no character.
constexpr char32_t R = kReplacementCharacter;

// Lets a row spell its expected text as readable UTF-8. The UTF-8 rows of the decoding test list
// their code points directly instead, so they do not depend on this second decoder.
std::u32string Codes(const std::string &utf8) { return unicode::Decode(utf8.data(), utf8.size()); }

TEST(CodePagesOfEnvironment, FollowTheLocaleThatLcCtypeTakes)
{
    // `ansi` follows the character set and `language` the language alone. ru_RU.UTF-8 gives Utf8
    // and Windows1251; ru_RU.KOI8-R gives Windows1251 for both, since a set other than UTF-8 falls
    // back to the language's page. The set has to match as a whole: UTF-80 is not UTF-8, while a
    // modifier such as @latin may follow it.
    const struct {
        const char *what;
        // Null and "" are different inputs: null removes the variable, "" sets it to nothing, and
        // in both cases the next variable decides.
        const char *lcAll, *lcCtype, *lang;  // null: unset
        CodePage ansi, language;
    } cases[] = {
        {"nothing set is the C locale", nullptr, nullptr, nullptr, CodePage::Windows1252,
         CodePage::Windows1252},
        {"C.UTF-8", "C.UTF-8", nullptr, nullptr, CodePage::Utf8, CodePage::Windows1252},
        {"utf8 in lower case", nullptr, nullptr, "de_DE.utf8", CodePage::Utf8,
         CodePage::Windows1252},
        {"a modifier after the set", nullptr, nullptr, "sr_RS.UTF-8@latin", CodePage::Utf8,
         CodePage::Windows1250},
        {"Russian in UTF-8", nullptr, nullptr, "ru_RU.UTF-8", CodePage::Utf8,
         CodePage::Windows1251},
        {"Russian in another set", nullptr, nullptr, "ru_RU.KOI8-R", CodePage::Windows1251,
         CodePage::Windows1251},
        {"another set", nullptr, nullptr, "de_DE.ISO-8859-15@euro", CodePage::Windows1252,
         CodePage::Windows1252},
        {"a set named like UTF-8 but longer", nullptr, nullptr, "el_GR.UTF-80",
         CodePage::Windows1253, CodePage::Windows1253},
        {"LC_ALL before LC_CTYPE", "C", "el_GR.UTF-8", nullptr, CodePage::Windows1252,
         CodePage::Windows1252},
        {"LC_CTYPE before LANG", nullptr, "el_GR.UTF-8", "ru_RU.UTF-8", CodePage::Utf8,
         CodePage::Windows1253},
        {"an empty LC_ALL counts as unset", "", nullptr, "ja_JP.UTF-8", CodePage::Utf8,
         CodePage::Windows932},
    };
    // In order of precedence, and in the same order as `values` below, since one index serves both
    // arrays.
    const char *const names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        const char *const values[] = {row.lcAll, row.lcCtype, row.lang};
        for (size_t i = 0; i < std::size(names); ++i) {
            // Each row must set or clear all three variables, or the row before would leak into
            // it: the "C" in LC_ALL of one row would otherwise override the LC_CTYPE of the next.
            if (values[i] != nullptr)
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        const LocaleCodePages pages = CodePagesOfEnvironment();
        EXPECT_EQ(pages.ansi, row.ansi);
        EXPECT_EQ(pages.language, row.language);
    }
    // Leaves the variables unset; values they had before the test are not brought back.
    for (const char *name : names) unsetenv(name);
}

TEST(LanguageCodePage, IsTheAnsiCodePageWindowsGivesTheLanguage)
{
    // The language is matched as a whole word: "ru" alone is enough, but "rus" is unknown and gets
    // Windows1252, as do C, POSIX and the empty name. Two languages need more than their code:
    // Serbian changes page with @latin, and Chinese is split by territory, CN and SG against TW
    // and HK.
    const struct {
        const char *locale;
        CodePage page;
    } cases[] = {
        {"ru_RU.UTF-8", CodePage::Windows1251},
        {"uk_UA.UTF-8", CodePage::Windows1251},
        {"bg_BG.UTF-8", CodePage::Windows1251},
        {"sr_RS.UTF-8", CodePage::Windows1251},
        {"sr_RS.UTF-8@latin", CodePage::Windows1250},
        {"el_GR.UTF-8", CodePage::Windows1253},
        {"tr_TR.UTF-8", CodePage::Windows1254},
        {"he_IL.UTF-8", CodePage::Windows1255},
        {"ar_EG.UTF-8", CodePage::Windows1256},
        {"fa_IR.UTF-8", CodePage::Windows1256},
        {"lt_LT.UTF-8", CodePage::Windows1257},
        {"lv_LV.UTF-8", CodePage::Windows1257},
        {"et_EE.UTF-8", CodePage::Windows1257},
        {"vi_VN.UTF-8", CodePage::Windows1258},
        {"pl_PL.UTF-8", CodePage::Windows1250},
        {"cs_CZ.UTF-8", CodePage::Windows1250},
        {"sk_SK.UTF-8", CodePage::Windows1250},
        {"hu_HU.UTF-8", CodePage::Windows1250},
        {"sl_SI.UTF-8", CodePage::Windows1250},
        {"hr_HR.UTF-8", CodePage::Windows1250},
        {"ro_RO.UTF-8", CodePage::Windows1250},
        {"sq_AL.UTF-8", CodePage::Windows1250},
        {"th_TH.UTF-8", CodePage::Windows874},
        {"ja_JP.UTF-8", CodePage::Windows932},
        {"ko_KR.UTF-8", CodePage::Windows949},
        {"zh_CN.UTF-8", CodePage::Windows936},
        {"zh_SG.UTF-8", CodePage::Windows936},
        {"zh_TW.UTF-8", CodePage::Windows950},
        {"zh_HK.UTF-8", CodePage::Windows950},
        {"de_DE.UTF-8", CodePage::Windows1252},
        {"en_US.UTF-8", CodePage::Windows1252},
        {"fr_FR@euro", CodePage::Windows1252},
        {"ru", CodePage::Windows1251},
        {"C.UTF-8", CodePage::Windows1252},
        {"POSIX", CodePage::Windows1252},
        {"", CodePage::Windows1252},
        {"rus_RU.UTF-8", CodePage::Windows1252},
    };
    for (const auto &c : cases) EXPECT_EQ(LanguageCodePage(c.locale), c.page) << c.locale;
}

TEST(DecodeAnsi, ReadsEachCodePageThroughTheCLibrary)
{
    const struct {
        const char *what;
        CodePage page;
        // A std::string carries its own length. Some literals are split in two because a hex
        // escape takes in every hex digit after it: "\x82A" would be one escape, not a byte and a
        // letter.
        std::string bytes;
        // How many R a fault gives matters. E2 82 begins a three-byte sequence that 'A' cannot
        // finish, so the two bytes give one R, the 'A' survives, and FF gives an R of its own.
        // Likewise 93 before a newline gives R and keeps the newline. The Vietnamese tone mark
        // stays a separate combining character and is not composed with its vowel.
        std::u32string expected;
    } cases[] = {
        {"UTF-8", CodePage::Utf8, "caf\xC3\xA9", U"caf\u00E9"},
        {"UTF-8 with a maximal subpart",
         CodePage::Utf8,
         "\xE2\x82"
         "A\xFF",
         {R, U'A', R}},
        {"Windows-1252", CodePage::Windows1252, "caf\xE9 \x80 \x93\x94", Codes("café € “”")},
        {"Windows-1252's undefined bytes",
         CodePage::Windows1252,
         "\x81\x8D\x8F\x90\x9D",
         {R, R, R, R, R}},
        {"Cyrillic", CodePage::Windows1251, "\xCF\xF0\xE8\xE2\xE5\xF2", Codes("Привет")},
        {"Greek", CodePage::Windows1253, "\xC3\xE5\xE9\xDC", Codes("Γειά")},
        {"Turkish", CodePage::Windows1254, "\xDE\xF0", Codes("Şğ")},
        {"Hebrew", CodePage::Windows1255, "\xF9\xEC\xE5\xED", Codes("שלום")},
        {"Arabic", CodePage::Windows1256, "\xE3\xD1\xCD\xC8\xC7", Codes("مرحبا")},
        {"Baltic", CodePage::Windows1257, "\xE0\xFE", Codes("ąž")},
        {"Vietnamese, its tone mark apart", CodePage::Windows1258, "Vi\xEA\xF2t",
         Codes("Vi\xC3\xAA\xCC\xA3t")},
        {"Central European", CodePage::Windows1250, "\xB3\xB9", Codes("łą")},
        {"Thai", CodePage::Windows874, "\xCA\xC7\xD1\xCA\xB4\xD5", Codes("สวัสดี")},
        {"Japanese, a second byte like ASCII", CodePage::Windows932, "\x93\xFA\x96\x7B\x83\x41",
         Codes("日本ア")},
        {"Simplified Chinese", CodePage::Windows936, "\xD6\xD0\xCE\xC4", Codes("中文")},
        {"Korean", CodePage::Windows949, "\xC7\xD1\xB1\xB9", Codes("한국")},
        {"Traditional Chinese", CodePage::Windows950, "\xA4\xA4\xA4\xE5", Codes("中文")},
        {"a first byte cut at the end", CodePage::Windows932, "a\x93", {U'a', R}},
        {"a first byte before a byte that cannot follow it",
         CodePage::Windows932,
         "\x93\x0A"
         "a",
         {R, U'\n', U'a'}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeAnsi(c.bytes.data(), c.bytes.size(), c.page), c.expected) << c.what;
}

TEST(DecodeAnsi, ReadsNoFurtherThanTheLengthItIsGiven)
{
    // The bytes past the given length would complete the character, so reading too far shows in
    // the result: with length 3 the C3 must give R, where four bytes would give é.
    const char text[] = "ab\xC3\xA9";
    EXPECT_EQ(DecodeAnsi(text, 3, CodePage::Utf8), (std::u32string{U'a', U'b', R}));
    EXPECT_EQ(DecodeAnsi(text, 0, CodePage::Utf8), U"");
    // The same for a double-byte page: FA lies just past the end and would turn the R into 日.
    const char japanese[] = "\x93\xFA";
    EXPECT_EQ(DecodeAnsi(japanese, 1, CodePage::Windows932), (std::u32string{R}));
}

TEST(EncodeAnsi, WritesEachCodePageAndQuestionMarksForWhatItCannotHold)
{
    // A character the page lacks costs one question mark, however many bytes it had: the three
    // bytes E4 B8 AD become a single '?'. Invalid input becomes '?' as well, except when the
    // target is UTF-8, which can hold the replacement character and gets EF BF BD.
    const struct {
        const char *what;
        CodePage page;
        std::string utf8, bytes;
    } cases[] = {
        {"UTF-8", CodePage::Utf8, "Don't \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         "Don't \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"UTF-8 that is not valid", CodePage::Utf8, "a\xE2\x82", "a\xEF\xBF\xBD"},
        {"Windows-1252", CodePage::Windows1252, "Don't \xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD",
         "Don't \xE9\x80?"},
        {"Cyrillic", CodePage::Windows1251, "Привет, é", "\xCF\xF0\xE8\xE2\xE5\xF2, ?"},
        {"Japanese", CodePage::Windows932, "日本", "\x93\xFA\x96\x7B"},
        {"not valid UTF-8 in Greek", CodePage::Windows1253, "\xCE\x93\xFF", "\xC3?"},
    };
    for (const auto &c : cases) EXPECT_EQ(EncodeAnsi(c.utf8, c.page), c.bytes) << c.what;
}

// Three UTF-8 locales that differ only in the language's page, which is the one used for a string
// that is not valid UTF-8.
constexpr LocaleCodePages kWestern{CodePage::Utf8, CodePage::Windows1252};
constexpr LocaleCodePages kRussian{CodePage::Utf8, CodePage::Windows1251};
constexpr LocaleCodePages kJapanese{CodePage::Utf8, CodePage::Windows932};

TEST(DisplayCodePage, ReadsTextThatIsNotUtf8InTheLanguagesCodePage)
{
    // The page is chosen for the string as a whole. In C3 A9 74 E9 the last byte is invalid, so
    // the valid C3 A9 before it is read as Windows-1251 too. A sequence cut at the end counts as
    // invalid. Where the ANSI page is not UTF-8 there is no choice to make, and even valid UTF-8
    // is read in that page.
    const struct {
        const char *what;
        LocaleCodePages pages;
        std::string bytes;
        CodePage expected;
    } cases[] = {
        {"ASCII", kWestern, "Hi!", CodePage::Utf8},
        {"valid UTF-8", kRussian, "caf\xC3\xA9 \xF0\x9F\x98\x80", CodePage::Utf8},
        {"a Windows-1252 letter", kWestern, "caf\xE9", CodePage::Windows1252},
        {"a Windows-1251 word", kRussian, "\xCF\xF0\xE8\xE2\xE5\xF2", CodePage::Windows1251},
        {"one bad byte among valid UTF-8", kRussian, "\xC3\xA9t\xE9", CodePage::Windows1251},
        {"a sequence cut at the end", kWestern, "ab\xE2\x82", CodePage::Windows1252},
        {"a bad byte after a long ASCII run", kWestern, "0123456789abcdef\xE9",
         CodePage::Windows1252},
        {"a code page other than UTF-8",
         {CodePage::Windows1251, CodePage::Windows1251},
         "caf\xC3\xA9",
         CodePage::Windows1251},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DisplayCodePage(c.bytes.data(), c.bytes.size(), c.pages), c.expected);
        // Compared with the row's expected page, not with what DisplayCodePage returned, so the
        // decoder has to make the right choice by itself.
        EXPECT_EQ(DecodeDisplayText(c.bytes.data(), c.bytes.size(), c.pages),
                  DecodeAnsi(c.bytes.data(), c.bytes.size(), c.expected));
    }
}

TEST(DisplayCharacterStart, StepsOverWholeCharactersOfTheCodePageTheStringIsReadIn)
{
    // Positions are byte offsets, and the result is the offset where the character holding that
    // byte begins. In "a", F0 9F 98 80, "z" the emoji fills bytes 1 to 4, so position 4 gives 1,
    // and a position already at a start stays put. The page comes from the whole string, bytes
    // after the position included: the FF at the end of "caf\xC3\xA9\xFF" makes it Windows-1252,
    // where byte 4 is a character of its own.
    const struct {
        const char *what;
        LocaleCodePages pages;
        const char *text;
        size_t position;
        size_t start;
    } cases[] = {
        {"ASCII", kWestern, "abc", 2, 2},
        {"the first byte", kWestern, "\xC3\xA9", 0, 0},
        {"inside a two-byte letter", kWestern, "caf\xC3\xA9", 4, 3},
        {"the last byte of an emoji", kWestern, "a\xF0\x9F\x98\x80z", 4, 1},
        {"the lead byte of an emoji", kWestern, "a\xF0\x9F\x98\x80z", 1, 1},
        {"inside Cyrillic", kRussian, "\xD0\xB6\xD0\xB6", 3, 2},
        {"a byte of a string read as Windows-1252", kWestern, "caf\xC3\xA9\xFF", 4, 4},
        {"a byte of a string read as Windows-1251", kRussian, "\xE9 caf\xC3\xA9", 6, 6},
        {"the Windows-1252 code page",
         {CodePage::Windows1252, CodePage::Windows1252},
         "caf\xC3\xA9",
         4,
         4},
        {"the second byte of a Shift JIS character", kJapanese, "\x93\xFA\x96\x7B", 3, 2},
        {"a second byte like ASCII", kJapanese, "a\x83\x41", 2, 1},
        {"an ASCII letter after Shift JIS", kJapanese,
         "\x83\x41"
         "A",
         2, 2},
        {"a Japanese code page",
         {CodePage::Windows932, CodePage::Windows932},
         "\x83\x41\x83\x41",
         3,
         2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // No length is passed, so the text must end in a null. In Shift JIS a byte alone does not
        // tell its role: 41 is the letter A by itself but the second half of 83 41, so what comes
        // before it has to be taken into account.
        EXPECT_EQ(DisplayCharacterStart(c.text, c.position, c.pages), c.start);
    }
}

TEST(CharacterAt, TellsACharacterThatMoreBytesComplete)
{
    const struct {
        const char *what;
        CodePage page;
        std::string bytes;
        // The length in bytes, then whether the input ended before the character did. F0 9F 98
        // gives {3, true}, as one more byte could complete it; FF gives {1, false}, as nothing
        // that follows could help. In a single-byte page such as Windows-1251 the one byte is
        // already whole.
        CharacterSpan expected;
    } cases[] = {
        {"a UTF-8 letter", CodePage::Utf8, "\xC3\xA9", {2, false}},
        {"its first byte alone", CodePage::Utf8, "\xC3", {1, true}},
        {"three bytes of four", CodePage::Utf8, "\xF0\x9F\x98", {3, true}},
        {"a byte that begins nothing", CodePage::Utf8, "\xFF", {1, false}},
        {"a Cyrillic letter", CodePage::Windows1251, "\xCF", {1, false}},
        {"a Shift JIS character", CodePage::Windows932, "\x93\xFA", {2, false}},
        {"its first byte alone", CodePage::Windows932, "\x93", {1, true}},
        {"a Korean first byte alone", CodePage::Windows949, "\xC7", {1, true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Looks at offset 0, so the expected length counts from the first byte of the row.
        const CharacterSpan span = CharacterAt(c.bytes.data(), c.bytes.size(), 0, c.page);
        EXPECT_EQ(span.length, c.expected.length);
        EXPECT_EQ(span.cut, c.expected.cut);
    }
}

}  // namespace
