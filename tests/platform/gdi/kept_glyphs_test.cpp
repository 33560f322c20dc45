// The system face's glyphs kept between start-ups: a start-up whose face
// file is as it was draws the same glyphs without opening FreeType, and a
// kept file that is stale or damaged is rendered and kept again.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gdi/font_cache_files.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/font_faces.h"
#include "platform/gdi/fontconfig_library.h"
#include "platform/gdi/freetype_library.h"
#include "platform/gdi/kept_glyphs.h"
#include "platform/kernel/module.h"
#include "tests/support/scoped_variable.h"

namespace {

namespace fs = std::filesystem;

// Characters of a tagline: kept ones of ASCII and Latin-1, and one that is
// not kept (Cyrillic), which the face has.
constexpr char32_t kKeptCharacters[] = U"Tagline, café! 0123";
constexpr char32_t kCyrillic = U'Ж';

struct Drawn {
    FaceMetrics metrics;
    std::vector<GlyphImage> glyphs;
};

bool SameGlyphs(const Drawn &a, const Drawn &b)
{
    auto same = [](const GlyphImage &x, const GlyphImage &y) {
        return x.advance == y.advance && x.left == y.left && x.top == y.top && x.width == y.width &&
               x.height == y.height && x.coverage == y.coverage;
    };
    if (a.metrics.ascent != b.metrics.ascent || a.metrics.descent != b.metrics.descent ||
        a.metrics.averageWidth != b.metrics.averageWidth ||
        a.metrics.maxWidth != b.metrics.maxWidth || a.metrics.file != b.metrics.file ||
        a.glyphs.size() != b.glyphs.size())
        return false;
    for (size_t i = 0; i < a.glyphs.size(); ++i)
        if (!same(a.glyphs[i], b.glyphs[i])) return false;
    return true;
}

class KeptGlyphsTest : public testing::Test {
protected:
    void TearDown() override
    {
        SetFontFolders({});
        fs::remove_all(root_);
    }

    // A start-up of the fonts as the program makes one: the system face
    // loaded ahead, then a tagline's glyphs drawn.
    static Drawn StartUp(const std::u32string &text)
    {
        SetFontFolders({});
        LoadFaceAhead(FontFaceKind::System);
        Drawn drawn{MetricsOf(FontFaceKind::System), {}};
        for (char32_t c : text) drawn.glyphs.push_back(GlyphOf(FontFaceKind::System, c));
        return drawn;
    }

    // The key the system face's glyphs are kept under: 16-pixel cells, bold.
    static GlyphKey SystemKey()
    {
        return {"system-face-glyphs", {MetricsOf(FontFaceKind::System).file, 0}, 16, true};
    }

    std::string KeptBytes() const
    {
        std::ifstream in(kept_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The two lines that say what the glyphs were rendered from.
    static std::string Head(const std::string &bytes)
    {
        return bytes.substr(0, bytes.find('\n', bytes.find('\n') + 1));
    }
    // The content of the kept file `bytes` with one 32-bit number of its
    // first glyph's placement replaced: after the line "glyphs" come the
    // metrics (four numbers) and the count, then each glyph's character,
    // origin, advance, left, top, width and height.
    static constexpr size_t kAdvanceField = 2, kWidthField = 5;
    static std::string WithFirstGlyphNumber(const std::string &bytes, size_t field, int32_t value)
    {
        std::string_view content;
        EXPECT_TRUE(UnsealKeptFile(bytes, &content));
        std::string changed(content);
        const size_t at =
            changed.find("\nglyphs\n") + 8 + 5 * sizeof(int32_t) + field * sizeof(int32_t);
        EXPECT_LT(at + sizeof value, changed.size());
        memcpy(changed.data() + at, &value, sizeof value);
        return changed;
    }
    void WriteKept(const std::string &bytes) const
    {
        std::ofstream(kept_, std::ios::binary) << bytes;
    }

    const fs::path root_ =
        fs::temp_directory_path() / ("jestomat-kept-glyphs-" + std::to_string(getpid()));
    ScopedVariable cache_{"XDG_CACHE_HOME", (root_ / "cache").string()};
    ScopedVariable config_{"XDG_CONFIG_HOME", (root_ / "config").string()};
    // The test program keeps them in the cache folder of its own name.
    const fs::path kept_ = root_ / "cache" / ModuleName() / "system-face-glyphs";
};

TEST_F(KeptGlyphsTest, AStartUpTheyServeNeverOpensFreeTypeUntilACharacterWasNotKept)
{
    if (FreeTypeAskedFor()) GTEST_SKIP() << "an earlier test in this process opened FreeType";
    // The first start-up renders and keeps, in a process of its own so that
    // this one has never opened FreeType.
    const pid_t first = fork();
    ASSERT_NE(first, -1);
    if (first == 0) {
        StartUp(kKeptCharacters);
        _exit(FreeTypeAskedFor() && fs::exists(kept_) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the first start-up renders with FreeType";

    const Drawn drawn = StartUp(kKeptCharacters);
    EXPECT_FALSE(FreeTypeAskedFor());
    EXPECT_EQ(fs::path(drawn.metrics.file).filename(), "DejaVuSans-Bold.ttf");

    const GlyphImage &cyrillic = GlyphOf(FontFaceKind::System, kCyrillic);
    EXPECT_TRUE(FreeTypeAskedFor()) << "a character that was not kept is rendered";
    EXPECT_GT(cyrillic.width, 0);
}

// A tagline of CJK and emoji, which the system face draws from other fonts.
constexpr char32_t kOtherScripts[] = U"日本 😀🎉 ok";

TEST_F(KeptGlyphsTest, GlyphsFromOtherFontsAreKeptUntilFontconfigsAnswersChange)
{
    if (FreeTypeAskedFor() || FontconfigAskedFor())
        GTEST_SKIP() << "an earlier test in this process opened them";
    // The first start-up renders, searches the other fonts and keeps what
    // it drew, in a process of its own.
    const pid_t first = fork();
    ASSERT_NE(first, -1);
    if (first == 0) {
        StartUp(kOtherScripts);
        KeepRenderedGlyphs(FontFaceKind::System);
        _exit(FallbackSearchCount() > 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the first start-up searches other fonts";

    const Drawn kept = StartUp(kOtherScripts);
    EXPECT_FALSE(FreeTypeAskedFor());
    EXPECT_FALSE(FontconfigAskedFor());
    EXPECT_EQ(FallbackSearchCount(), 0);

    // The user's font rules appear: fontconfig may now answer otherwise.
    fs::create_directories(root_ / "config" / "fontconfig");
    const Drawn searched = StartUp(kOtherScripts);
    EXPECT_GT(FallbackSearchCount(), 0) << "the other fonts are searched again";
    EXPECT_TRUE(SameGlyphs(kept, searched)) << "kept, they were what a search and FreeType give";
}

TEST_F(KeptGlyphsTest, AreWhatFreeTypeRendersAndComeBackAfterAnyDamage)
{
    const Drawn rendered = StartUp(kKeptCharacters);
    ASSERT_TRUE(fs::exists(kept_));
    const std::string pristine = KeptBytes();
    KeptGlyphs read;
    ASSERT_TRUE(ReadKeptGlyphs(SystemKey(), &read));

    const struct {
        const char *name;
        std::function<void()> change;
    } steps[] = {
        {"nothing changed", [] {}},
        {"the face file's state changed since, by a nanosecond",
         [&] {
             std::string_view content;
             ASSERT_TRUE(UnsealKeptFile(pristine, &content));
             std::string bytes(content);
             const size_t keyEnd = bytes.find('\n', bytes.find('\n') + 1);
             const size_t lastTab = bytes.rfind('\t', keyEnd);
             // The fields after the file's state are the cell, the weight
             // and FreeType's version: the nanoseconds come before them.
             size_t field = lastTab;
             for (int back = 0; back < 5; ++back) field = bytes.rfind('\t', field - 1);
             bytes.insert(field, "1");
             WriteKept(SealedKeptFile(bytes));
         }},
        {"the first glyph's advance 0x7fffffff, the checksum made anew",
         [&] {
             WriteKept(SealedKeptFile(WithFirstGlyphNumber(pristine, kAdvanceField, 0x7fffffff)));
         }},
        {"the first glyph's width beyond any cell, the checksum made anew",
         [&] { WriteKept(SealedKeptFile(WithFirstGlyphNumber(pristine, kWidthField, 5000))); }},
        {"a bit flipped",
         [&] {
             std::string bytes = pristine;
             bytes[bytes.size() * 2 / 3] ^= 0x10;
             WriteKept(bytes);
         }},
        {"cut short", [&] { WriteKept(pristine.substr(0, pristine.size() / 2)); }},
        {"a byte too many", [&] { WriteKept(pristine + "x"); }},
        {"the earlier format",
         [&] {
             std::string_view content;
             ASSERT_TRUE(UnsealKeptFile(pristine, &content));
             WriteKept(SealedKeptFile("jestomat glyphs 1" +
                                      std::string(content.substr(content.find('\n')))));
         }},
        {"another kind of file",
         [&] { WriteKept(SealedKeptFile("jestomat fontconfig answers 2\n")); }},
        {"gone", [&] { fs::remove(kept_); }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_TRUE(SameGlyphs(StartUp(kKeptCharacters), rendered));
        EXPECT_TRUE(ReadKeptGlyphs(SystemKey(), &read)) << "kept again";
        EXPECT_EQ(Head(KeptBytes()), Head(pristine)) << "under the face file's present state";
    }
}

TEST_F(KeptGlyphsTest, ThoseOfAScaledFaceAreKeptApartAndComeBackAsRendered)
{
    // A start-up on a desktop at 200 %: the glyphs drawn are those of the face
    // at twice the cell.
    auto startUpAtTwice = [] {
        SetFontFolders({});
        LoadFaceAhead(FontFaceKind::System, 2);
        Drawn drawn{MetricsOf(FontFaceKind::System), {}};
        for (char32_t c : std::u32string(kKeptCharacters))
            drawn.glyphs.push_back(GlyphOf(FontFaceKind::System, c, 2));
        return drawn;
    };
    const Drawn unscaled = StartUp(kKeptCharacters);
    const std::string unscaledBytes = KeptBytes();
    const Drawn rendered = startUpAtTwice();
    EXPECT_EQ(KeptBytes(), unscaledBytes) << "the unscaled glyphs stay as they were";
    KeptGlyphs read;
    ASSERT_TRUE(ReadKeptGlyphs(
        {"system-face-glyphs-scaled", {MetricsOf(FontFaceKind::System).file, 0}, 32, true}, &read));
    EXPECT_GT(rendered.glyphs[0].height, unscaled.glyphs[0].height * 3 / 2)
        << "drawn from the face at twice its size";
    EXPECT_TRUE(SameGlyphs(startUpAtTwice(), rendered)) << "read back from where they were kept";
    EXPECT_TRUE(SameGlyphs(StartUp(kKeptCharacters), unscaled));
}

TEST_F(KeptGlyphsTest, TheFoldersOfTestsAreNeverKept)
{
    SetFontFolders({"/usr/share/fonts/truetype/dejavu"});
    LoadFaceAhead(FontFaceKind::System);
    GlyphOf(FontFaceKind::System, U'A');
    EXPECT_FALSE(fs::exists(kept_));
}

}  // namespace
