#include "platform/gdi/font_faces.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <map>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/gdi/code_page.h"
#include "platform/gdi/fallback_font.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/freetype_library.h"
#include "platform/gdi/glyph_render.h"
#include "platform/gdi/kept_glyphs.h"
#include "platform/kernel/regular_files.h"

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
    int scale = 1;  // the cell is the font's cell this many times, each way
    FontFile file;  // the primary face's
    SizedFace primary;
    bool primaryTried = false;
    // The metrics and glyphs came from those kept by an earlier run: the
    // primary face opens only when a glyph that was not kept is asked for.
    bool kept = false;
    FaceMetrics metrics;
    std::unordered_map<char32_t, GlyphImage> glyphs;
    // What the search of other fonts found for the glyphs it decided.
    std::unordered_map<char32_t, FontFile> searched;
    // Glyphs were rendered since the face's were last kept.
    bool renderedSinceKept = false;
    // Faces of other fonts that glyphs were taken from, by file and index;
    // a null face for a file that would not load.
    std::map<std::pair<std::string, int>, SizedFace> others;
};

struct FontState {
    FT_Library library = nullptr;
    bool libraryTried = false;
    // By kind and scale.
    std::map<std::pair<FontFaceKind, int>, LoadedFace> faces;
    // Loads a face ahead; nothing else touches the state while it runs.
    std::thread ahead;

    // A run that ends before using a face still waits for the one loading.
    ~FontState()
    {
        if (ahead.joinable()) ahead.join();
    }
};

FontState &State()
{
    static FontState state;
    return state;
}

// A font file's bytes, mapped for as long as its face lives.
struct MappedFont {
    void *bytes;
    size_t size;
};

void UnmapFont(void *object)
{
    auto *mapped = static_cast<MappedFont *>(static_cast<FT_Face>(object)->generic.data);
    munmap(mapped->bytes, mapped->size);
    delete mapped;
}

// The face in the font file, opened as the layer opens every file: a FIFO
// or a device named as a font is never waited on, never read.
FT_Face OpenFace(const FontFile &file)
{
    FontState &state = State();
    if (!state.libraryTried) {
        state.libraryTried = true;
        if (FreeType() == nullptr || FreeType()->Init_FreeType(&state.library) != 0)
            state.library = nullptr;
    }
    if (state.library == nullptr || file.path.empty()) return nullptr;
    struct stat status;
    const int fd = OpenRegularFile(file.path.c_str(), O_RDONLY, 0, &status);
    if (fd < 0) return nullptr;
    const size_t size = static_cast<size_t>(status.st_size);
    void *bytes = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    close(fd);
    if (bytes == MAP_FAILED) return nullptr;
    FT_Face face = nullptr;
    if (FreeType()->New_Memory_Face(state.library, static_cast<const FT_Byte *>(bytes),
                                    static_cast<FT_Long>(size), file.index, &face) != 0) {
        munmap(bytes, size);
        return nullptr;
    }
    face->generic.data = new MappedFont{bytes, size};
    face->generic.finalizer = UnmapFont;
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
        return FreeType()->Set_Char_Size(
                   face, 0, static_cast<FT_F26Dot6>(std::lround(pixelsPerEm * 64)), 72, 72) == 0;
    }
    if (face->num_fixed_sizes == 0) return false;
    auto height = [face](int strike) { return face->available_sizes[strike].height; };
    int chosen = 0;
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        if (height(i) > height(chosen)) chosen = i;
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        if (height(i) >= cellHeight && height(i) < height(chosen)) chosen = i;
    if (FreeType()->Select_Size(face, chosen) != 0) return false;
    const double strike =
        static_cast<double>(face->size->metrics.ascender - face->size->metrics.descender) / 64;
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
bool IsVariationSelector(char32_t c)
{
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// The pictographs that are shown as colour emoji unless asked otherwise:
// emoticons, pictographs, transport and map symbols and their supplements.
// A text face's own glyph for one of them (DejaVu has the emoticons) is
// drawn only when no colour face has it.
bool IsEmoji(char32_t c)
{
    return (c >= 0x1F300 && c <= 0x1F64F) || (c >= 0x1F680 && c <= 0x1F6FF) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x1FA70 && c <= 0x1FAFF);
}

// The height of the face's cell at its scale.
int CellHeightOf(const LoadedFace &loaded, FontFaceKind kind)
{
    return SpecOf(kind).cellHeight * loaded.scale;
}

// The face of another installed font that has `c`, sized to the cell, or
// null when none has it. What the search found goes to `found`.
const SizedFace *OtherFaceWith(LoadedFace &loaded, FontFaceKind kind, char32_t c, FontFile *found)
{
    const FaceSpec spec = SpecOf(kind);
    const FontFile file = FindFaceWithCharacter(spec.family, spec.bold, IsEmoji(c), c);
    *found = file;
    if (file.path.empty()) return nullptr;
    auto [entry, added] = loaded.others.try_emplace({file.path, file.index});
    SizedFace &other = entry->second;
    if (added) {
        other.face = OpenFace(file);
        if (other.face != nullptr && !SizeToCell(&other, CellHeightOf(loaded, kind))) {
            FreeType()->Done_Face(other.face);
            other.face = nullptr;
        }
    }
    return other.face != nullptr ? &other : nullptr;
}

// Opens the primary face and sizes it to the cell; where it cannot be had,
// the built-in bitmap font stands in. The metrics follow the face, unless
// kept ones came first: those came from the same face.
void OpenPrimary(LoadedFace &loaded, FontFaceKind kind)
{
    loaded.primaryTried = true;
    const int cellHeight = CellHeightOf(loaded, kind);
    loaded.primary.face = OpenFace(loaded.file);
    FT_Face face = loaded.primary.face;
    const bool sized =
        face != nullptr && FT_IS_SCALABLE(face) && SizeToCell(&loaded.primary, cellHeight);
    if (!sized && face != nullptr) FreeType()->Done_Face(face);
    if (!sized) loaded.primary.face = nullptr;
    if (loaded.kept) return;
    if (sized) {
        loaded.metrics.file = loaded.file.path;
        loaded.metrics.ascent = AscentInCell(face, cellHeight);
        loaded.metrics.descent = cellHeight - loaded.metrics.ascent;
    } else {
        // The bitmap font keeps the cell, so that layout is the same.
        loaded.metrics.descent = cellHeight / 5;
        loaded.metrics.ascent = cellHeight - loaded.metrics.descent;
    }
}

GlyphImage MakeGlyph(LoadedFace &loaded, FontFaceKind kind, char32_t c)
{
    if (!loaded.primaryTried) OpenPrimary(loaded, kind);
    FT_Face face = loaded.primary.face;
    if (face == nullptr) {
        const uint8_t *rows = FallbackGlyph(c);
        return rows != nullptr ? Enlarged(BitmapFontGlyph(rows, SpecOf(kind).bold), loaded.scale)
                               : BoxGlyph(loaded.metrics.ascent);
    }
    if (IsVariationSelector(c)) return GlyphImage{};
    const FT_UInt own = FreeType()->Get_Char_Index(face, c);
    if (own != 0 && !IsEmoji(c)) return FaceGlyph(face, own, 1);
    if (!IsControl(c) && c != kReplacementCharacter) {
        if (const SizedFace *other = OtherFaceWith(loaded, kind, c, &loaded.searched[c])) {
            if (const FT_UInt index = FreeType()->Get_Char_Index(other->face, c); index != 0)
                return FaceGlyph(other->face, index, other->scale);
        }
    }
    if (own != 0) return FaceGlyph(face, own, 1);
    const FT_UInt replacement = FreeType()->Get_Char_Index(face, kReplacementCharacter);
    return replacement != 0 ? FaceGlyph(face, replacement, 1) : BoxGlyph(loaded.metrics.ascent);
}

// Where the glyphs of the face at its cell are kept between runs: those of
// a scaled face apart from the unscaled ones, for the one scale last used.
GlyphKey KeyOf(const LoadedFace &loaded, FontFaceKind kind)
{
    const bool system = kind == FontFaceKind::System;
    const char *name = loaded.scale == 1
                           ? (system ? "system-face-glyphs" : "dialog-face-glyphs")
                           : (system ? "system-face-glyphs-scaled" : "dialog-face-glyphs-scaled");
    return {name, loaded.file, CellHeightOf(loaded, kind), SpecOf(kind).bold};
}

LoadedFace &Face(FontFaceKind kind, int scale = 1)
{
    FontState &state = State();
    auto found = state.faces.find({kind, scale});
    if (found != state.faces.end()) return found->second;

    const FaceSpec spec = SpecOf(kind);
    LoadedFace &loaded = state.faces[{kind, scale}];
    loaded.scale = scale;
    loaded.metrics.bold = spec.bold;
    loaded.file = FindFace(spec.family, spec.bold);
    KeptGlyphs kept;
    if (UsesSystemFonts() && ReadKeptGlyphs(KeyOf(loaded, kind), &kept)) {
        loaded.kept = true;
        loaded.metrics = kept.metrics;
        loaded.glyphs = std::move(kept.glyphs);
        loaded.searched = std::move(kept.searched);
        return loaded;
    }
    OpenPrimary(loaded, kind);
    if (loaded.primary.face == nullptr && !loaded.file.path.empty()) {
        // A kept answer may name a file that is no font (a damaged cache):
        // fontconfig is asked again.
        RefuseFace(spec.family, spec.bold);
        const FontFile asked = FindFace(spec.family, spec.bold);
        if (asked.path != loaded.file.path || asked.index != loaded.file.index) {
            loaded.file = asked;
            OpenPrimary(loaded, kind);
        }
    }
    loaded.metrics.averageWidth = MakeGlyph(loaded, kind, U'x').advance;
    loaded.metrics.maxWidth = MakeGlyph(loaded, kind, U'W').advance;
    return loaded;
}

// The printable characters of Windows-1252: those of ASCII, the most
// frequent in English text first, then its typographic ones, then those of
// Latin-1. Most taglines are made of them.
constexpr char32_t kLikelyCharacters[] =
    U" etaoinsrhldcumfpgwybv,.kTISAx'jqzCWMHBP-\"!?ENDORLFGY0123456789:;()"
    U"JKQUVXZ/&@#$%*+<=>[\\]^_`{|}~"
    U"‘’“”–—…•€™‚„†‡ˆ‰‹›ŠšŒœŽžŸƒ˜"
    U"\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯°±²³´µ¶·¸¹º»¼½¾¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ"
    U"ÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ";

// Keeps the face's glyphs, unless they are those of the built-in bitmap
// font or of a test's folders.
void Keep(LoadedFace &loaded, FontFaceKind kind)
{
    loaded.renderedSinceKept = false;
    if ((loaded.kept || loaded.primary.face != nullptr) && UsesSystemFonts())
        KeepGlyphs(KeyOf(loaded, kind), KeptGlyphs{loaded.metrics, loaded.glyphs, loaded.searched});
}

// Unless the face's glyphs were kept, renders those of the likely
// characters and keeps them, so that the next start-ups find them all.
void RenderAheadAndKeep(LoadedFace &loaded, FontFaceKind kind)
{
    if (loaded.kept || loaded.primary.face == nullptr || !UsesSystemFonts()) return;
    for (const char32_t c : kLikelyCharacters) {
        if (c != U'\0' && loaded.glyphs.count(c) == 0 &&
            FreeType()->Get_Char_Index(loaded.primary.face, c) != 0)
            loaded.glyphs.emplace(c, MakeGlyph(loaded, kind, c));
    }
    Keep(loaded, kind);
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
        cpu_set_t ours;
        if (sched_getaffinity(0, sizeof ours, &ours) == 0)
            pthread_setaffinity_np(state.ahead.native_handle(), sizeof ours, &ours);
        state.ahead.join();
    }
    return state;
}

}  // namespace

void LoadFaceAhead(FontFaceKind kind, int scale)
{
    FontState &state = Settled();
    if (state.faces.count({kind, scale}) != 0) return;
    try {
        state.ahead = std::thread([kind, scale, starter = sched_getcpu()] {
            KeepOffProcessor(starter);
            // The first text needs the code page too, which may read the
            // user's locale: that is decided here as well.
            AnsiCodePage();
            try {
                RenderAheadAndKeep(Face(kind, scale), kind);
            } catch (...) {
                // Out of memory: the face loads again at first use.
                State().faces.erase({kind, scale});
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

const GlyphImage &GlyphOf(FontFaceKind kind, char32_t c, int scale)
{
    Settled();
    LoadedFace &loaded = Face(kind, scale);
    auto found = loaded.glyphs.find(c);
    if (found != loaded.glyphs.end()) return found->second;
    loaded.renderedSinceKept = true;
    return loaded.glyphs.emplace(c, MakeGlyph(loaded, kind, c)).first->second;
}

void KeepRenderedGlyphs(FontFaceKind kind)
{
    for (auto &[key, loaded] : Settled().faces)
        if (key.first == kind && loaded.renderedSinceKept) Keep(loaded, kind);
}

void SetFontFolders(std::vector<std::string> folders)
{
    FontState &state = Settled();
    for (auto &[kind, loaded] : state.faces) {
        if (loaded.primary.face != nullptr) FreeType()->Done_Face(loaded.primary.face);
        for (auto &[file, other] : loaded.others)
            if (other.face != nullptr) FreeType()->Done_Face(other.face);
    }
    state.faces.clear();
    UseFontFolders(std::move(folders));
}
