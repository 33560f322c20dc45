// The reader of the kept glyphs on any content after the lines that name
// the face: nothing crashes, and every glyph and metric it takes is within
// what a real face gives at the cell height.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/gdi/font_cache_files.h"
#include "platform/gdi/kept_glyphs.h"
#include "platform/kernel/module.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input_file.h"

namespace {

constexpr int kCellHeight = 16;

// The key of the glyphs: any existing file serves as the face file, whose
// state is all the reader looks at.
const GlyphKey kKey = {"system-face-glyphs", {"/proc/self/exe", 0}, kCellHeight, true};

// The lines a kept file of the key starts with, from one that KeepGlyphs
// wrote.
std::string KeyLines()
{
    KeptGlyphs sample;
    sample.metrics.ascent = 13;
    sample.metrics.descent = 3;
    GlyphImage glyph;
    glyph.advance = 8;
    glyph.width = glyph.height = 2;
    glyph.coverage.assign(4, 255);
    sample.glyphs.emplace(U'x', glyph);
    KeepGlyphs(kKey, sample);
    std::string content;
    FUZZ_CHECK(ReadKeptFile(kKey.name, &content));
    return content.substr(0, content.find('\n', content.find('\n') + 1) + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzInputFile file(ModuleName() + "/system-face-glyphs");
    static bool pointed = setenv("XDG_CACHE_HOME", file.Folder().c_str(), 1) == 0;
    FUZZ_CHECK(pointed);
    static const std::string keyLines = KeyLines();

    const std::string content = keyLines + std::string(reinterpret_cast<const char *>(data), size);
    KeptGlyphs kept;
    if (!ParseKeptGlyphs(kKey, content, &kept)) return 0;
    FUZZ_CHECK(kept.metrics.ascent >= 0 && kept.metrics.descent >= 0 &&
               kept.metrics.ascent + kept.metrics.descent == kCellHeight);
    for (const auto &[c, glyph] : kept.glyphs) {
        FUZZ_CHECK(IsPlausibleGlyph(glyph, kCellHeight));
        FUZZ_CHECK(glyph.advance >= 0 && glyph.advance <= 8 * kCellHeight);
    }
    return 0;
}
