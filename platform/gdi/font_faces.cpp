#include "platform/gdi/font_faces.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <unordered_map>

#include "platform/gdi/code_page.h"
#include "platform/gdi/fallback_font.h"

namespace {

struct FaceSpec {
    const char *fileName;
    int cellHeight;
    bool bold;
};

// SYSTEM_FONT: bold and proportional with the classic 16-pixel cell. The
// dialog font, "MS Sans Serif" 8 point, maps to the regular face at about
// 13 pixels.
FaceSpec SpecOf(FontFaceKind face)
{
    switch (face) {
    case FontFaceKind::System:
        return {"DejaVuSans-Bold.ttf", 16, true};
    case FontFaceKind::Dialog:
        return {"DejaVuSans.ttf", 13, false};
    }
    return {"DejaVuSans.ttf", 13, false};
}

struct LoadedFace {
    FT_Face face = nullptr;
    FaceMetrics metrics;
    std::unordered_map<char32_t, GlyphImage> glyphs;
};

struct FontState {
    FT_Library library = nullptr;
    bool libraryTried = false;
    std::vector<std::string> folders = {
        "/usr/share/fonts/truetype/dejavu",
        "/usr/share/fonts/dejavu",
        "/usr/share/fonts/TTF",
        "/usr/local/share/fonts",
    };
    std::unordered_map<int, LoadedFace> faces;
};

FontState &State()
{
    static FontState state;
    return state;
}

FT_Face OpenFaceFile(const char *fileName)
{
    FontState &state = State();
    if (!state.libraryTried) {
        state.libraryTried = true;
        if (FT_Init_FreeType(&state.library) != 0) state.library = nullptr;
    }
    if (state.library == nullptr) return nullptr;
    for (const std::string &folder : state.folders) {
        const std::string path = folder + "/" + fileName;
        FT_Face face = nullptr;
        if (FT_New_Face(state.library, path.c_str(), 0, &face) == 0) {
            if (FT_IS_SCALABLE(face)) return face;
            FT_Done_Face(face);
        }
    }
    return nullptr;
}

// Scales the face so that its ascender and descender fill the cell exactly.
void SizeToCell(LoadedFace *loaded, int cellHeight)
{
    FT_Face face = loaded->face;
    const double span = static_cast<double>(face->ascender) - face->descender;
    const double pixelsPerEm = cellHeight * face->units_per_EM / span;
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelsPerEm * 64)), 72, 72);
    loaded->metrics.ascent = static_cast<int>(std::lround(cellHeight * face->ascender / span));
    loaded->metrics.descent = cellHeight - loaded->metrics.ascent;
}

GlyphImage FileGlyph(FT_Face face, FT_UInt index)
{
    GlyphImage image;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return image;
    const FT_GlyphSlot slot = face->glyph;
    image.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Bitmap &bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return image;
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
    image.width = static_cast<int>(bitmap.width);
    image.height = static_cast<int>(bitmap.rows);
    image.coverage.resize(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        const unsigned char *row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < image.width; ++x) image.coverage[static_cast<size_t>(y) * image.width + x] = row[x];
    }
    return image;
}

// An empty box, for characters that have no glyph at all.
GlyphImage BoxGlyph(const FaceMetrics &metrics)
{
    GlyphImage image;
    image.width = metrics.ascent / 2;
    image.height = metrics.ascent * 3 / 4;
    image.left = 1;
    image.top = image.height;
    image.advance = image.width + 2;
    image.coverage.assign(static_cast<size_t>(image.width) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (x == 0 || y == 0 || x == image.width - 1 || y == image.height - 1)
                image.coverage[static_cast<size_t>(y) * image.width + x] = 255;
        }
    }
    return image;
}

GlyphImage BitmapFontGlyph(const uint8_t *rows, bool bold)
{
    GlyphImage image;
    image.width = kFallbackGlyphWidth + (bold ? 1 : 0);
    image.height = kFallbackGlyphRows;
    image.top = kFallbackGlyphRows;
    image.advance = image.width + 1;
    image.coverage.assign(static_cast<size_t>(image.width) * image.height, 0);
    for (int y = 0; y < image.height; ++y) {
        // Bold is the glyph struck twice, one pixel apart.
        const unsigned bits = bold ? (rows[y] << 1 | rows[y]) : rows[y];
        for (int x = 0; x < image.width; ++x) {
            if (bits >> (image.width - 1 - x) & 1) image.coverage[static_cast<size_t>(y) * image.width + x] = 255;
        }
    }
    return image;
}

GlyphImage MakeGlyph(const LoadedFace &loaded, FontFaceKind kind, char32_t c)
{
    if (loaded.face != nullptr) {
        FT_UInt index = FT_Get_Char_Index(loaded.face, c);
        if (index == 0) index = FT_Get_Char_Index(loaded.face, kReplacementCharacter);
        return index != 0 ? FileGlyph(loaded.face, index) : BoxGlyph(loaded.metrics);
    }
    const uint8_t *rows = FallbackGlyph(c);
    return rows != nullptr ? BitmapFontGlyph(rows, SpecOf(kind).bold) : BoxGlyph(loaded.metrics);
}

LoadedFace &Face(FontFaceKind kind)
{
    FontState &state = State();
    auto found = state.faces.find(static_cast<int>(kind));
    if (found != state.faces.end()) return found->second;

    const FaceSpec spec = SpecOf(kind);
    LoadedFace &loaded = state.faces[static_cast<int>(kind)];
    loaded.metrics.bold = spec.bold;
    loaded.face = OpenFaceFile(spec.fileName);
    if (loaded.face != nullptr) {
        loaded.metrics.fromFile = true;
        SizeToCell(&loaded, spec.cellHeight);
    } else {
        // The bitmap font keeps the cell, so that layout is the same.
        loaded.metrics.descent = spec.cellHeight / 5;
        loaded.metrics.ascent = spec.cellHeight - loaded.metrics.descent;
    }
    loaded.metrics.averageWidth = MakeGlyph(loaded, kind, U'x').advance;
    loaded.metrics.maxWidth = MakeGlyph(loaded, kind, U'W').advance;
    return loaded;
}

}  // namespace

const FaceMetrics &MetricsOf(FontFaceKind face) { return Face(face).metrics; }

const GlyphImage &GlyphOf(FontFaceKind kind, char32_t c)
{
    LoadedFace &loaded = Face(kind);
    auto found = loaded.glyphs.find(c);
    if (found != loaded.glyphs.end()) return found->second;
    return loaded.glyphs.emplace(c, MakeGlyph(loaded, kind, c)).first->second;
}

void SetFontFolders(std::vector<std::string> folders)
{
    FontState &state = State();
    for (auto &entry : state.faces) {
        if (entry.second.face != nullptr) FT_Done_Face(entry.second.face);
    }
    state.faces.clear();
    state.folders = std::move(folders);
}
