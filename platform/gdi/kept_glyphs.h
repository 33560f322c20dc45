// The glyphs of a face kept between runs. Rendering with FreeType means
// loading it, opening the face and running its hinting for each character;
// a start-up whose characters were all rendered before takes their glyphs
// and the face's metrics from the user's cache folder instead, and never
// opens FreeType, nor fontconfig for a character the face lacks. They are
// kept for one face file at one cell height and weight, and given only
// while the file is as it was when they were kept; a glyph that came from
// another installed font, or stands for a character no font has, only
// while fontconfig's kept answers and that font's file are as they were.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gdi/font_catalog.h"
#include "platform/gdi/font_faces.h"
#include "platform/gdi/glyph_image.h"

struct KeptGlyphs {
    FaceMetrics metrics;
    std::unordered_map<char32_t, GlyphImage> glyphs;
    // The glyphs that the search of the other installed fonts decided:
    // the file it found for the character, or an empty path when none had
    // it. The others are the face's own.
    std::unordered_map<char32_t, FontFile> searched;
};

// Which face at which size: the kept glyphs of one such face are in a
// file of their own.
struct GlyphKey {
    const char *name;  // of the file, for instance "system-face-glyphs"
    FontFile file;
    int cellHeight;
    bool bold;
};

// Whether a glyph's numbers are within what a real face gives at the cell
// height: only such glyphs are kept, and a kept file holding any other is
// damaged.
bool IsPlausibleGlyph(const GlyphImage &glyph, int cellHeight);

// The glyphs kept for the key, when its face file is as it was; those the
// search decided only while what it was decided from holds.
bool ReadKeptGlyphs(const GlyphKey &key, KeptGlyphs *kept);

// The same from the kept file's content. (The kept file's reader, for
// fuzzing.)
bool ParseKeptGlyphs(const GlyphKey &key, std::string_view content, KeptGlyphs *kept);

// Keeps the metrics and the plausible glyphs for the key, with the state
// of the face file and of what the searched ones came from.
void KeepGlyphs(const GlyphKey &key, const KeptGlyphs &kept);
