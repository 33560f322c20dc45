// Text on a desktop with a UTF-8 locale: characters the chosen face lacks
// (Cyrillic beyond it, emoji, CJK) drawn from other installed fonts, lists
// written on Windows in Windows-1252, faces found through fontconfig, and
// a long tagline cut to fit on whole characters.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tagline_layout.h"
#include "platform/gdi/code_page.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/font_faces.h"
#include "platform/win32.h"
#include "tests/platform/gdi/canvas.h"
#include "tests/support/scoped_variable.h"

namespace {

// The layer takes its code page once from the locale of the environment;
// these tests read text as a UTF-8 desktop does, whatever locale runs them.
const bool kUtf8Locale = setenv("LC_ALL", "C.UTF-8", 1) == 0;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr const char *kReplacement = "\xEF\xBF\xBD";

// The pixels of `text` drawn in black in the system font at the top left of
// a white canvas.
std::vector<uint32_t> Drawn(const std::string &text, int width = 120)
{
    Canvas canvas(width, 16, kWhite);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    TextOutA(canvas.Dc(), 0, 0, text.data(), static_cast<int>(text.size()));
    return canvas.Values();
}

int Width(const std::string &text)
{
    Canvas canvas(1, 1, kWhite);
    SIZE size = {0, 0};
    GetTextExtentPointA(canvas.Dc(), text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

bool IsColoured(uint32_t pixel)
{
    const int red = pixel >> 16 & 0xFF, green = pixel >> 8 & 0xFF, blue = pixel & 0xFF;
    return std::abs(red - green) > 40 || std::abs(green - blue) > 40 || std::abs(red - blue) > 40;
}

// Starts each test from the system's fonts with nothing loaded and nothing
// kept, so that counts of fallback searches start from zero.
class FallbackGlyphs : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kUtf8Locale);
        ASSERT_EQ(AnsiCodePage(), CodePage::Utf8);
        SetFontFolders({});
    }
    void TearDown() override
    {
        SetFontFolders({});
        std::filesystem::remove_all(cacheFolder_);
    }

    const std::filesystem::path cacheFolder_ =
        std::filesystem::temp_directory_path() /
        ("jestomat-fallback-glyphs-" + std::to_string(getpid()));
    ScopedVariable cache_{"XDG_CACHE_HOME", cacheFolder_.string()};
};

struct CharacterCase {
    const char *name;
    const char *bytes;  // one character
    bool drawn;         // false: no installed font has it
};

const CharacterCase kCharacters[] = {
    {"Cyrillic be", "\xD0\xB1", true},
    {"Cyrillic zhe", "\xD0\xB6", true},
    {"grinning face emoji", "\xF0\x9F\x98\x80", true},
    {"party popper emoji", "\xF0\x9F\x8E\x89", true},
    {"CJK sun", "\xE6\x97\xA5", true},
    {"CJK book", "\xE6\x9C\xAC", true},
    {"Windows-1252 e acute", "\xE9", true},
    {"Windows-1252 left double quote", "\x93", true},
    {"Windows-1252 euro sign", "\x80", true},
    {"a private-use character no font has", "\xF4\x8F\xBF\xBD", false},
};

TEST_F(FallbackGlyphs, EveryCharacterOfCyrillicEmojiCjkAndWindows1252TextHasARealGlyph)
{
    const std::vector<uint32_t> replacement = Drawn(kReplacement);
    for (const CharacterCase &c : kCharacters) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> pixels = Drawn(c.bytes);
        EXPECT_NE(pixels, std::vector<uint32_t>(pixels.size(), kWhite)) << "something is drawn";
        EXPECT_EQ(pixels == replacement, !c.drawn);
    }
}

TEST_F(FallbackGlyphs, AWindows1252TaglineLooksAsItsUtf8Twin)
{
    const struct {
        const char *name;
        const char *windows1252;
        const char *utf8;
    } cases[] = {
        {"accented letters",
         "Caf\xE9 cr\xE8me br\xFB"
         "l\xE9"
         "e",
         "Café crème brûlée"},
        {"quotes, dash and euro", "\x93Yes\x94 \x96 5 \x80", "“Yes” – 5 €"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Drawn(c.windows1252, 200), Drawn(c.utf8, 200));
        EXPECT_EQ(Width(c.windows1252), Width(c.utf8));
    }
}

TEST_F(FallbackGlyphs, EmojiAreDrawnInColourWithinTheTextsCell)
{
    Canvas canvas(40, 30, kWhite);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    TextOutA(canvas.Dc(), 10, 5, "\xF0\x9F\x98\x80", 4);
    const RECT inked = canvas.Inked(kWhite);
    EXPECT_GE(inked.top, 5);
    EXPECT_LE(inked.bottom, 5 + 16);
    EXPECT_GE(inked.bottom - inked.top, 12) << "scaled to the text size, not left tiny";
    EXPECT_LE(inked.right - inked.left, 20);
    int coloured = 0;
    for (uint32_t pixel : canvas.Pixels().pixels) coloured += IsColoured(pixel);
    EXPECT_GT(coloured, 20) << "drawn in its own colours, not in the black text colour";
}

TEST_F(FallbackGlyphs, DrawingAdvancesAsMeasuringSays)
{
    const std::vector<std::string> parts = {"Привет, ", "\xF0\x9F\x98\x80", " 日本", " ok"};
    std::string whole;
    for (const std::string &part : parts) whole += part;
    Canvas pieces(300, 16, kWhite);
    SetBkMode(pieces.Dc(), TRANSPARENT);
    int x = 0;
    for (const std::string &part : parts) {
        TextOutA(pieces.Dc(), x, 0, part.data(), static_cast<int>(part.size()));
        x += Width(part);
    }
    EXPECT_EQ(Width(whole), x);
    EXPECT_EQ(Drawn(whole, 300), pieces.Values());
}

TEST_F(FallbackGlyphs, OtherFontsAreSearchedOnlyForACharacterTheFaceLacks)
{
    Drawn("Quite a jolly tagline, caf\xC3\xA9 \xE2\x80\x94 \xD0\x9F\xD1\x80\xD0\xB8");
    Width("Quite a jolly tagline");
    EXPECT_EQ(FallbackSearchCount(), 0) << "DejaVu has every character";
    Drawn("\xF0\x9F\x98\x80");
    EXPECT_EQ(FallbackSearchCount(), 1);
    Drawn("\xF0\x9F\x98\x80 \xF0\x9F\x98\x80");
    Width("\xF0\x9F\x98\x80");
    EXPECT_EQ(FallbackSearchCount(), 1) << "a glyph once found is kept";
}

TEST_F(FallbackGlyphs, TheFaceIsWhatFontconfigFindsNotAFixedPath)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "jestomat-fonts-test";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                               folder / "renamed.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    SetFontFolders({folder.string()});
    EXPECT_EQ(MetricsOf(FontFaceKind::System).file, (folder / "renamed.ttf").string());
    EXPECT_EQ(Drawn("\xE6\x97\xA5"), Drawn(kReplacement))
        << "no other font to draw the CJK character from";
    SetFontFolders({});
    std::filesystem::remove_all(folder);
}

SIZE MeasureInCanvas(const char *text, int length, void *context)
{
    SIZE size = {0, 0};
    GetTextExtentPointA(static_cast<Canvas *>(context)->Dc(), text, length, &size);
    return size;
}

// Where the prefix of `text` that ends at `end` can end next: the end of
// the character that follows, as the whole text reads.
size_t NextCharacterEnd(const std::string &text, size_t end)
{
    do ++end;
    while (end < text.size() && DisplayCharacterStart(text.c_str(), end, UserCodePages()) != end);
    return end;
}

// Cut inside a character, a UTF-8 text would read as Windows-1252: its
// other characters would turn into mojibake and the cut one into the
// letters of its first bytes, which can be narrower than the character.
TEST_F(FallbackGlyphs, FittingALongTextCutsOnAWholeCharacter)
{
    const struct {
        const char *name;
        std::string character;
        int times;             // in a row, after the 'x's and before 20 more
        int fewestXs, mostXs;  // each count of 'x's before them is tried
    } cases[] = {
        {"two-byte UTF-8", "\xC3\xA9", 400, 1, 1},
        {"three-byte UTF-8", "\xE6\x97\xA5", 400, 1, 1},
        {"four-byte UTF-8 emoji", "\xF0\x9F\x98\x80", 400, 1, 1},
        {"Cyrillic words",
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80! ", 40, 0, 0},
        {"Windows-1252", "\xE9", 400, 1, 1},
        {"an emoji at the limit", "\xF0\x9F\x98\x80", 1, 60, 110},
        {"a Cyrillic letter at the limit", "\xD0\xB6", 1, 60, 110},
        {"a two-byte letter at the limit", "\xC3\xA9", 1, 60, 110},
        {"a Windows-1252 letter at the limit", "\xE9", 1, 60, 110},
    };
    Canvas canvas(1, 1, kWhite);
    for (const auto &c : cases) {
        for (int xs = c.fewestXs; xs <= c.mostXs; ++xs) {
            SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(xs) + " x");
            std::string whole(static_cast<size_t>(xs), 'x');
            for (int i = 0; i < c.times; ++i) whole += c.character;
            whole += std::string(20, 'x');
            std::string text = whole;
            FitDisplayText(text.data(), MeasureInCanvas, &canvas);
            const std::string kept = text.c_str();

            const std::u32string shown =
                DecodeDisplayText(kept.data(), kept.size(), UserCodePages());
            const std::u32string meant =
                DecodeDisplayText(whole.data(), whole.size(), UserCodePages());
            ASSERT_EQ(shown, meant.substr(0, shown.size()))
                << "the characters the tagline begins with";
            EXPECT_EQ(shown.find(kReplacementCharacter), std::u32string::npos);
            EXPECT_LE(Width(kept), kDisplayTextWidthLimit);
            EXPECT_GT(Width(whole.substr(0, NextCharacterEnd(whole, kept.size()))),
                      kDisplayTextWidthLimit)
                << "nothing more fits";
        }
    }
}

}  // namespace
