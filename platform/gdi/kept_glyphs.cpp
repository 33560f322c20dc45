/*
 * Packs a face's metrics and rendered glyphs into one flat string and unpacks it again. KeepGlyphs
 * and ReadKeptGlyphs must mirror each other step by step: first line, key line, Metrics, count,
 * then for each glyph a Placement and its coverage. Both build the key line from the face file's
 * present state, so a changed file no longer matches what was written. Reading is all or nothing:
 * a mismatch, a short read or leftover bytes gives false.
 */
#include "platform/gdi/kept_glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/gdi/font_cache_files.h"

namespace {

// The first line; the number changes with the layout below, or with how
// the glyphs are rendered.
constexpr std::string_view kFirstLine = "jestomat glyphs 1\n";

// The second line: what the glyphs were rendered from, with the FreeType
// that rendered them.
std::string KeyLine(const GlyphKey &key)
{
    const PathState state = StateOf(key.file.path.c_str());
    // An empty line means there is no key, and both callers stop on it; a real line is never
    // empty, as it ends in a newline.
    if (!state.present) return {};
    std::string line = key.file.path;
    for (long long number : {static_cast<long long>(key.file.index), static_cast<long long>(state.device),
                             static_cast<long long>(state.inode), state.size, state.seconds, state.nanoseconds,
                             static_cast<long long>(key.cellHeight), static_cast<long long>(key.bold),
                             static_cast<long long>(FREETYPE_MAJOR), static_cast<long long>(FREETYPE_MINOR),
                             static_cast<long long>(FREETYPE_PATCH)})
        line.append("\t").append(std::to_string(number));
    // The newline makes the reader's prefix test exact: without it a key ending in 1 would also
    // match a file kept with 13.
    return line + "\n";
}

// After the two lines, in the machine's own byte order: the metrics, the
// number of glyphs, then each glyph's character and placement followed by
// its coverage, a byte for each pixel.
struct Metrics {
    int32_t ascent, descent, averageWidth, maxWidth;
};
// Six four-byte fields, 24 bytes without padding, so the struct can be written and read back as
// raw memory.
struct Placement {
    uint32_t character;
    int32_t advance, left, top, width, height;
};

template <typename Fixed>
void Append(std::string *out, const Fixed &value)
{
    out->append(reinterpret_cast<const char *>(&value), sizeof value);
}

template <typename Fixed>
bool Take(std::string_view *in, Fixed *value)
{
    if (in->size() < sizeof *value) return false;
    // Copied rather than cast, because after the text lines and coverage bytes the position need
    // not be aligned for Fixed.
    memcpy(value, in->data(), sizeof *value);
    in->remove_prefix(sizeof *value);
    return true;
}

// The largest glyph image believed: a cell is at most a few dozen pixels
// each way.
constexpr int32_t kLargestSide = 1024;

}  // namespace

bool ReadKeptGlyphs(const GlyphKey &key, KeptGlyphs *kept)
{
    const std::string key_line = KeyLine(key);
    if (key_line.empty()) return false;
    const std::string text = FileContents(FontCacheFile(key.name));
    std::string_view in = text;
    if (!in.starts_with(kFirstLine)) return false;
    in.remove_prefix(kFirstLine.size());
    if (!in.starts_with(key_line)) return false;
    in.remove_prefix(key_line.size());

    Metrics metrics;
    uint32_t count = 0;
    if (!Take(&in, &metrics) || !Take(&in, &count)) return false;
    // Filled aside, so that *kept stays untouched when a later glyph fails.
    KeptGlyphs read;
    read.metrics.ascent = metrics.ascent;
    read.metrics.descent = metrics.descent;
    read.metrics.averageWidth = metrics.averageWidth;
    read.metrics.maxWidth = metrics.maxWidth;
    read.metrics.bold = key.bold;
    read.metrics.file = key.file.path;
    // The count is not used to reserve memory; each round takes at least 24 bytes, so one too
    // large ends in a short read.
    for (uint32_t i = 0; i < count; ++i) {
        Placement placement;
        if (!Take(&in, &placement) || placement.width < 0 || placement.height < 0 ||
            placement.width > kLargestSide || placement.height > kLargestSide)
            return false;
        // Both sides are within 0 to 1024 here, so the product is at most 1,048,576 and cannot
        // overflow.
        const size_t pixels = static_cast<size_t>(placement.width) * static_cast<size_t>(placement.height);
        if (in.size() < pixels) return false;
        GlyphImage glyph;
        glyph.advance = placement.advance;
        glyph.left = placement.left;
        glyph.top = placement.top;
        glyph.width = placement.width;
        glyph.height = placement.height;
        glyph.coverage.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(pixels));
        in.remove_prefix(pixels);
        read.glyphs.emplace(static_cast<char32_t>(placement.character), std::move(glyph));
    }
    if (!in.empty()) return false;
    *kept = std::move(read);
    return true;
}

void KeepGlyphs(const GlyphKey &key, const KeptGlyphs &kept)
{
    const std::string key_line = KeyLine(key);
    if (key_line.empty()) return;
    std::string out(kFirstLine);
    out += key_line;
    Append(&out, Metrics{kept.metrics.ascent, kept.metrics.descent, kept.metrics.averageWidth,
                         kept.metrics.maxWidth});
    uint32_t count = 0;
    // Has to leave out the same glyphs as the loop below, or the reader would look for the wrong
    // number.
    for (const auto &[c, glyph] : kept.glyphs) count += glyph.colors.empty() ? 1 : 0;
    Append(&out, count);
    for (const auto &[c, glyph] : kept.glyphs) {
        if (!glyph.colors.empty()) continue;
        Append(&out, Placement{static_cast<uint32_t>(c), glyph.advance, glyph.left, glyph.top, glyph.width,
                               glyph.height});
        // The reader takes exactly width * height bytes, so coverage must have that size.
        out.append(reinterpret_cast<const char *>(glyph.coverage.data()), glyph.coverage.size());
    }
    ReplaceFileContents(FontCacheFile(key.name), out);
}
