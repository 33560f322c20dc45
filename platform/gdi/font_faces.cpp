#include "platform/gdi/font_faces.h"

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <cmath>
#include <map>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/gdi/code_page.h"
#include "platform/gdi/fallback_font.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/glyph_render.h"

namespace {

struct FaceSpec {
    const char *family;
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
        return {"DejaVu Sans", 16, true};
    case FontFaceKind::Dialog:
        return {"DejaVu Sans", 13, false};
    }
    return {"DejaVu Sans", 13, false};
}

// A FreeType face at the size of a font's cell. Colour bitmap faces come in
// fixed sizes; their glyphs are scaled by `scale` to the cell.
struct SizedFace {
    FT_Face face = nullptr;
    double scale = 1;
};

struct LoadedFace {
    SizedFace primary;
    FaceMetrics metrics;
    std::unordered_map<char32_t, GlyphImage> glyphs;
    // Faces of other fonts that glyphs were taken from, by file and index;
    // a null face for a file that would not load.
    std::map<std::pair<std::string, int>, SizedFace> others;
};

struct FontState {
    FT_Library library = nullptr;
    bool libraryTried = false;
    std::unordered_map<int, LoadedFace> faces;
    // Loads a face ahead; nothing else touches the state while it runs.
    std::thread ahead;
    // Set when the face is needed: the thread stops rendering glyphs ahead.
    std::atomic<bool> aheadNeeded{false};

    // A run that ends before using a face still waits for the one loading,
    // but not for the glyphs rendered ahead.
    ~FontState()
    {
        aheadNeeded = true;
        if (ahead.joinable()) ahead.join();
    }
};

FontState &State()
{
    static FontState state;
    return state;
}

FT_Face OpenFace(const FontFile &file)
{
    FontState &state = State();
    if (!state.libraryTried) {
        state.libraryTried = true;
        if (FT_Init_FreeType(&state.library) != 0) state.library = nullptr;
    }
    if (state.library == nullptr || file.path.empty()) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(state.library, file.path.c_str(), file.index, &face) != 0) return nullptr;
    return face;
}

// Sizes the face to the cell: an outline face so that its ascender and
// descender fill the cell exactly, a face of fixed sizes (colour bitmaps) at
// its smallest strike not below the cell, its glyphs scaled down to it.
// False for a face with neither outlines nor strikes.
bool SizeToCell(SizedFace *sized, int cellHeight)
{
    FT_Face face = sized->face;
    if (FT_IS_SCALABLE(face)) {
        const double span = static_cast<double>(face->ascender) - face->descender;
        const double pixelsPerEm = cellHeight * face->units_per_EM / span;
        return FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelsPerEm * 64)), 72, 72) == 0;
    }
    if (face->num_fixed_sizes == 0) return false;
    auto height = [face](int strike) { return face->available_sizes[strike].height; };
    int chosen = 0;
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        if (height(i) > height(chosen)) chosen = i;
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        if (height(i) >= cellHeight && height(i) < height(chosen)) chosen = i;
    if (FT_Select_Size(face, chosen) != 0) return false;
    const double strike = static_cast<double>(face->size->metrics.ascender - face->size->metrics.descender) / 64;
    sized->scale = strike > 0 ? cellHeight / strike : 1;
    return true;
}

// The cell rows above the base line of an outline face sized to the cell.
int AscentInCell(FT_Face face, int cellHeight)
{
    const double span = static_cast<double>(face->ascender) - face->descender;
    return static_cast<int>(std::lround(cellHeight * face->ascender / span));
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// The variation selectors choose how the character before them looks; they
// have no look of their own.
bool IsVariationSelector(char32_t c) { return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF); }

// The pictographs that are shown as colour emoji unless asked otherwise:
// emoticons, pictographs, transport and map symbols and their supplements.
// A text face's own glyph for one of them (DejaVu has the emoticons) is
// drawn only when no colour face has it.
bool IsEmoji(char32_t c)
{
    return (c >= 0x1F300 && c <= 0x1F64F) || (c >= 0x1F680 && c <= 0x1F6FF) || (c >= 0x1F900 && c <= 0x1F9FF) ||
           (c >= 0x1FA70 && c <= 0x1FAFF);
}

// The face of another installed font that has `c`, sized to the cell, or
// null when none has it.
const SizedFace *OtherFaceWith(LoadedFace &loaded, FontFaceKind kind, char32_t c)
{
    const FaceSpec spec = SpecOf(kind);
    const FontFile file = FindFaceWithCharacter(spec.family, spec.bold, IsEmoji(c), c);
    if (file.path.empty()) return nullptr;
    auto [entry, added] = loaded.others.try_emplace({file.path, file.index});
    SizedFace &other = entry->second;
    if (added) {
        other.face = OpenFace(file);
        if (other.face != nullptr && !SizeToCell(&other, spec.cellHeight)) {
            FT_Done_Face(other.face);
            other.face = nullptr;
        }
    }
    return other.face != nullptr ? &other : nullptr;
}

GlyphImage MakeGlyph(LoadedFace &loaded, FontFaceKind kind, char32_t c)
{
    FT_Face face = loaded.primary.face;
    if (face == nullptr) {
        const uint8_t *rows = FallbackGlyph(c);
        return rows != nullptr ? BitmapFontGlyph(rows, SpecOf(kind).bold) : BoxGlyph(loaded.metrics.ascent);
    }
    if (IsVariationSelector(c)) return GlyphImage{};
    const FT_UInt own = FT_Get_Char_Index(face, c);
    if (own != 0 && !IsEmoji(c)) return FaceGlyph(face, own, 1);
    if (!IsControl(c) && c != kReplacementCharacter) {
        if (const SizedFace *other = OtherFaceWith(loaded, kind, c)) {
            if (const FT_UInt index = FT_Get_Char_Index(other->face, c); index != 0)
                return FaceGlyph(other->face, index, other->scale);
        }
    }
    if (own != 0) return FaceGlyph(face, own, 1);
    const FT_UInt replacement = FT_Get_Char_Index(face, kReplacementCharacter);
    return replacement != 0 ? FaceGlyph(face, replacement, 1) : BoxGlyph(loaded.metrics.ascent);
}

LoadedFace &Face(FontFaceKind kind)
{
    FontState &state = State();
    auto found = state.faces.find(static_cast<int>(kind));
    if (found != state.faces.end()) return found->second;

    const FaceSpec spec = SpecOf(kind);
    LoadedFace &loaded = state.faces[static_cast<int>(kind)];
    loaded.metrics.bold = spec.bold;
    const FontFile file = FindFace(spec.family, spec.bold);
    loaded.primary.face = OpenFace(file);
    FT_Face face = loaded.primary.face;
    if (face != nullptr && FT_IS_SCALABLE(face) && SizeToCell(&loaded.primary, spec.cellHeight)) {
        loaded.metrics.file = file.path;
        loaded.metrics.ascent = AscentInCell(face, spec.cellHeight);
        loaded.metrics.descent = spec.cellHeight - loaded.metrics.ascent;
    } else {
        if (face != nullptr) FT_Done_Face(face);
        loaded.primary.face = nullptr;
        // The bitmap font keeps the cell, so that layout is the same.
        loaded.metrics.descent = spec.cellHeight / 5;
        loaded.metrics.ascent = spec.cellHeight - loaded.metrics.descent;
    }
    loaded.metrics.averageWidth = MakeGlyph(loaded, kind, U'x').advance;
    loaded.metrics.maxWidth = MakeGlyph(loaded, kind, U'W').advance;
    return loaded;
}

// The printable ASCII characters, the most frequent in English text first:
// what most taglines are made of.
constexpr char32_t kLikelyCharacters[] = U" etaoinsrhldcumfpgwybv,.kTISAx'jqzCWMHBP-\"!?ENDORLFGY0123456789:;()"
                                         U"JKQUVXZ/&@#$%*+<=>[\\]^_`{|}~";

// Renders the likely characters that the face has, until the face is
// needed: the first paint then finds most of its glyphs done.
void RenderAhead(LoadedFace &loaded, FontFaceKind kind)
{
    if (loaded.primary.face == nullptr) return;
    for (const char32_t c : kLikelyCharacters) {
        if (c == U'\0' || State().aheadNeeded.load(std::memory_order_relaxed)) return;
        if (loaded.glyphs.count(c) == 0 && FT_Get_Char_Index(loaded.primary.face, c) != 0)
            loaded.glyphs.emplace(c, MakeGlyph(loaded, kind, c));
    }
}

// Moves the calling thread off one processor, when others are allowed.
// Linux starts a new thread on its creator's processor and, for a job of a
// millisecond, seldom moves either of them: the face would load in turns
// with the display's opening instead of beside it.
void KeepOffProcessor(int processor)
{
    cpu_set_t allowed;
    if (processor < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    if (!CPU_ISSET(processor, &allowed) || CPU_COUNT(&allowed) < 2) return;
    CPU_CLR(processor, &allowed);
    sched_setaffinity(0, sizeof allowed, &allowed);
}

// Waits for a face being loaded ahead.
FontState &Settled()
{
    FontState &state = State();
    if (state.ahead.joinable()) {
        // Needed now: the processor this thread leaves while it waits is
        // the loading's again.
        state.aheadNeeded = true;
        cpu_set_t ours;
        if (sched_getaffinity(0, sizeof ours, &ours) == 0)
            pthread_setaffinity_np(state.ahead.native_handle(), sizeof ours, &ours);
        state.ahead.join();
        state.aheadNeeded = false;
    }
    return state;
}

}  // namespace

void LoadFaceAhead(FontFaceKind kind)
{
    FontState &state = Settled();
    if (state.faces.count(static_cast<int>(kind)) != 0) return;
    try {
        state.ahead = std::thread([kind, starter = sched_getcpu()] {
            KeepOffProcessor(starter);
            // The first text needs the code page too, which reads the
            // user's locale: that is done here as well.
            AnsiCodePage();
            try {
                RenderAhead(Face(kind), kind);
            } catch (...) {
                // Out of memory: the face loads again at first use.
                State().faces.erase(static_cast<int>(kind));
            }
        });
    } catch (const std::system_error &) {
        // No thread to be had: the face loads at first use.
    }
}

const FaceMetrics &MetricsOf(FontFaceKind face)
{
    Settled();
    return Face(face).metrics;
}

const GlyphImage &GlyphOf(FontFaceKind kind, char32_t c)
{
    Settled();
    LoadedFace &loaded = Face(kind);
    auto found = loaded.glyphs.find(c);
    if (found != loaded.glyphs.end()) return found->second;
    return loaded.glyphs.emplace(c, MakeGlyph(loaded, kind, c)).first->second;
}

void SetFontFolders(std::vector<std::string> folders)
{
    FontState &state = Settled();
    for (auto &[kind, loaded] : state.faces) {
        if (loaded.primary.face != nullptr) FT_Done_Face(loaded.primary.face);
        for (auto &[file, other] : loaded.others)
            if (other.face != nullptr) FT_Done_Face(other.face);
    }
    state.faces.clear();
    UseFontFolders(std::move(folders));
}
