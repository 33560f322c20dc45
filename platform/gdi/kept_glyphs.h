// The glyphs of a face kept between runs. Rendering with FreeType means
// loading it, opening the face and running its hinting for each character;
// a start-up whose characters were all rendered before takes their glyphs
// and the face's metrics from the user's cache folder instead, and never
// opens FreeType. They are kept for one face file at one cell height and
// weight, and given only while the file is as it was when they were kept.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/gdi/font_catalog.h"
#include "platform/gdi/font_faces.h"
#include "platform/gdi/glyph_image.h"

struct KeptGlyphs {
    FaceMetrics metrics;
    std::unordered_map<char32_t, GlyphImage> glyphs;
};

// Which face at which size: the kept glyphs of one such face are in a
// file of their own.
struct GlyphKey {
    const char *name;  // of the file, for instance "system-face-glyphs"
    FontFile file;
    int cellHeight;
    bool bold;
};

// The glyphs kept for the key, when its face file is as it was.
bool ReadKeptGlyphs(const GlyphKey &key, KeptGlyphs *kept);

// Keeps the metrics and the glyphs drawn in the text colour (colour glyphs
// stay out) for the key, with the face file's state.
void KeepGlyphs(const GlyphKey &key, const KeptGlyphs &kept);
