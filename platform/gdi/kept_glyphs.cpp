#include "platform/gdi/kept_glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "platform/gdi/font_cache_files.h"
#include "platform/gdi/kept_font_answers.h"

namespace {

// The first line; the number changes with the layout below, or with how
// the glyphs are rendered.
constexpr std::string_view kFirstLine = "jestomat glyphs 2\n";

// The second line: what the glyphs were rendered from, with the FreeType
// that rendered them.
std::string KeyLine(const GlyphKey &key)
{
    const PathState state = StateOf(key.file.path.c_str());
    if (!state.present) return {};
    std::string line = key.file.path;
    for (long long number :
         {static_cast<long long>(key.file.index), static_cast<long long>(state.device),
          static_cast<long long>(state.inode), state.size, state.seconds, state.nanoseconds,
          static_cast<long long>(key.cellHeight), static_cast<long long>(key.bold),
          static_cast<long long>(FREETYPE_MAJOR), static_cast<long long>(FREETYPE_MINOR),
          static_cast<long long>(FREETYPE_PATCH)})
        line.append("\t").append(std::to_string(number));
    return line + "\n";
}

// Then what the searched glyphs were decided from: a line with the state
// of fontconfig's kept answers, a line for each other font file a glyph
// came from, with its index and state, and a line that ends the list.
constexpr std::string_view kAnswersWord = "answers\t";
constexpr std::string_view kFontWord = "font\t";
constexpr std::string_view kGlyphsLine = "glyphs\n";

// After the lines, in the machine's own byte order: the metrics, the
// number of glyphs, then each glyph's character, origin and placement
// followed by its coverage, a byte for each pixel, and for a colour glyph
// its colours, four bytes for each pixel.
struct Metrics {
    int32_t ascent, descent, averageWidth, maxWidth;
};
// A glyph's origin: the face's own, the face's stand-in for a character
// that no font has, or the font of that number in the list, from 1.
constexpr int32_t kOwnGlyph = -1;
constexpr int32_t kNoFontHadIt = 0;
struct Placement {
    uint32_t character;
    int32_t origin;
    int32_t advance, left, top, width, height;
    uint32_t colored;
};

// The most glyphs a kept file holds.
constexpr uint32_t kMostGlyphs = 0x110000;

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

bool TakeLine(std::string_view *in, std::string_view *line)
{
    const size_t end = in->find('\n');
    if (end == std::string_view::npos) return false;
    *line = in->substr(0, end);
    in->remove_prefix(end + 1);
    return true;
}

bool Within(long long value, long long lowest, long long highest)
{
    return value >= lowest && value <= highest;
}

bool IsPlausibleMetrics(const Metrics &metrics, int cellHeight)
{
    return Within(metrics.ascent, 0, cellHeight) && Within(metrics.descent, 0, cellHeight) &&
           metrics.ascent + metrics.descent == cellHeight &&
           Within(metrics.averageWidth, 0, 8 * cellHeight) &&
           Within(metrics.maxWidth, 0, 8 * cellHeight);
}

std::string AnswersLine()
{
    std::string line(kAnswersWord);
    AppendState(&line, KeptAnswersState());
    return line + "\n";
}

// Reads the font lines up to the glyphs line into `fonts`; `hold` tells
// whether each font file is as it was.
bool ParseFonts(std::string_view *in, std::vector<FontFile> *fonts, bool *hold)
{
    std::string_view line;
    std::string path;
    PathState state;
    while (TakeLine(in, &line)) {
        if (line == kGlyphsLine.substr(0, kGlyphsLine.size() - 1)) return true;
        if (!line.starts_with(kFontWord) || fonts->size() >= kMostGlyphs) return false;
        line.remove_prefix(kFontWord.size());
        const size_t tab = line.find('\t');
        const size_t second = tab == std::string_view::npos ? tab : line.find('\t', tab + 1);
        if (second == std::string_view::npos) return false;
        FontFile &font = fonts->emplace_back();
        font.path = line.substr(0, tab);
        const std::string_view index = line.substr(tab + 1, second - tab - 1);
        if (index.empty() || index.size() > 5 ||
            index.find_first_not_of("0123456789") != std::string_view::npos || font.path.empty() ||
            font.path[0] != '/' || !ParseState(line.substr(second + 1), &state))
            return false;
        font.index = std::stoi(std::string(index));
        *hold = *hold && StateOf(font.path.c_str()) == state;
    }
    return false;
}

}  // namespace

bool IsPlausibleGlyph(const GlyphImage &glyph, int cellHeight)
{
    const long long pixels = static_cast<long long>(glyph.width) * glyph.height;
    return Within(glyph.advance, 0, 8 * cellHeight) &&
           Within(glyph.left, -8 * cellHeight, 8 * cellHeight) &&
           Within(glyph.top, -4 * cellHeight, 4 * cellHeight) &&
           Within(glyph.width, 0, 8 * cellHeight) && Within(glyph.height, 0, 4 * cellHeight) &&
           glyph.coverage.size() == static_cast<size_t>(pixels) &&
           (glyph.colors.empty() || glyph.colors.size() == static_cast<size_t>(pixels));
}

bool ParseKeptGlyphs(const GlyphKey &key, std::string_view in, KeptGlyphs *kept)
{
    const std::string key_line = KeyLine(key);
    if (key_line.empty() || !in.starts_with(kFirstLine)) return false;
    in.remove_prefix(kFirstLine.size());
    if (!in.starts_with(key_line)) return false;
    in.remove_prefix(key_line.size());
    std::string_view answers;
    if (!TakeLine(&in, &answers) || !answers.starts_with(kAnswersWord)) return false;
    PathState answersState;
    if (!ParseState(answers.substr(kAnswersWord.size()), &answersState)) return false;
    // The searched glyphs hold while the answers they were searched under
    // hold, unchanged, and so do the files they came from.
    bool searchedHold = answersState.present && answersState == KeptAnswersState();
    std::vector<FontFile> fonts;
    if (!ParseFonts(&in, &fonts, &searchedHold)) return false;

    Metrics metrics;
    uint32_t count = 0;
    if (!Take(&in, &metrics) || !Take(&in, &count) ||
        !IsPlausibleMetrics(metrics, key.cellHeight) || count > kMostGlyphs)
        return false;
    KeptGlyphs read;
    read.metrics.ascent = metrics.ascent;
    read.metrics.descent = metrics.descent;
    read.metrics.averageWidth = metrics.averageWidth;
    read.metrics.maxWidth = metrics.maxWidth;
    read.metrics.bold = key.bold;
    read.metrics.file = key.file.path;
    for (uint32_t i = 0; i < count; ++i) {
        Placement placement;
        if (!Take(&in, &placement) || placement.character > 0x10FFFF || placement.colored > 1 ||
            !Within(placement.origin, kOwnGlyph, static_cast<long long>(fonts.size())))
            return false;
        GlyphImage glyph;
        glyph.advance = placement.advance;
        glyph.left = placement.left;
        glyph.top = placement.top;
        glyph.width = placement.width;
        glyph.height = placement.height;
        // The numbers are checked before the pixels are taken.
        if (!Within(glyph.width, 0, 8 * key.cellHeight) ||
            !Within(glyph.height, 0, 4 * key.cellHeight))
            return false;
        const size_t pixels = static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height);
        if (in.size() < pixels) return false;
        glyph.coverage.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(pixels));
        in.remove_prefix(pixels);
        if (placement.colored != 0) {
            if (in.size() / sizeof(uint32_t) < pixels) return false;
            glyph.colors.resize(pixels);
            if (pixels > 0) memcpy(glyph.colors.data(), in.data(), pixels * sizeof(uint32_t));
            in.remove_prefix(pixels * sizeof(uint32_t));
            for (uint32_t &color : glyph.colors) color &= 0xFFFFFF;
        }
        const char32_t c = static_cast<char32_t>(placement.character);
        if (!IsPlausibleGlyph(glyph, key.cellHeight) || read.glyphs.count(c) != 0) return false;
        if (placement.origin != kOwnGlyph) {
            if (!searchedHold) continue;
            read.searched[c] =
                placement.origin == kNoFontHadIt ? FontFile{} : fonts[placement.origin - 1];
        }
        read.glyphs.emplace(c, std::move(glyph));
    }
    if (!in.empty()) return false;
    *kept = std::move(read);
    return true;
}

bool ReadKeptGlyphs(const GlyphKey &key, KeptGlyphs *kept)
{
    std::string content;
    return ReadKeptFile(key.name, &content) && ParseKeptGlyphs(key, content, kept);
}

void KeepGlyphs(const GlyphKey &key, const KeptGlyphs &kept)
{
    const std::string key_line = KeyLine(key);
    const Metrics metrics{kept.metrics.ascent, kept.metrics.descent, kept.metrics.averageWidth,
                          kept.metrics.maxWidth};
    if (key_line.empty() || !IsPlausibleMetrics(metrics, key.cellHeight)) return;
    std::string out(kFirstLine);
    out += key_line;
    const std::string answers = AnswersLine();
    const bool searchedKept = answers != std::string(kAnswersWord) + "-\n";
    out += answers;
    // The other fonts, numbered from 1 in the order of their first glyph.
    std::map<std::pair<std::string, int>, int32_t> numbers;
    std::vector<std::pair<char32_t, int32_t>> origins;
    for (const auto &[c, glyph] : kept.glyphs) {
        if (!IsPlausibleGlyph(glyph, key.cellHeight)) continue;
        const auto searched = kept.searched.find(c);
        if (searched == kept.searched.end()) {
            origins.emplace_back(c, kOwnGlyph);
            continue;
        }
        const FontFile &font = searched->second;
        if (!searchedKept) continue;
        if (font.path.empty()) {
            origins.emplace_back(c, kNoFontHadIt);
            continue;
        }
        const PathState state = StateOf(font.path.c_str());
        if (!state.present || font.path[0] != '/' ||
            font.path.find_first_of("\t\n") != std::string::npos)
            continue;
        auto [entry, added] =
            numbers.try_emplace({font.path, font.index}, static_cast<int32_t>(numbers.size() + 1));
        if (added) {
            out.append(kFontWord)
                .append(font.path)
                .append("\t")
                .append(std::to_string(font.index))
                .append("\t");
            AppendState(&out, state);
            out += '\n';
        }
        origins.emplace_back(c, entry->second);
    }
    out += kGlyphsLine;
    Append(&out, metrics);
    Append(&out, static_cast<uint32_t>(origins.size()));
    for (const auto &[c, origin] : origins) {
        const GlyphImage &glyph = kept.glyphs.at(c);
        Append(&out,
               Placement{static_cast<uint32_t>(c), origin, glyph.advance, glyph.left, glyph.top,
                         glyph.width, glyph.height, glyph.colors.empty() ? 0u : 1u});
        if (!glyph.coverage.empty())
            out.append(reinterpret_cast<const char *>(glyph.coverage.data()),
                       glyph.coverage.size());
        if (!glyph.colors.empty())
            out.append(reinterpret_cast<const char *>(glyph.colors.data()),
                       glyph.colors.size() * sizeof(uint32_t));
    }
    WriteKeptFile(key.name, out);
}
