// The faces behind the layer's fonts: FreeType faces of the installed fonts
// that fontconfig finds, or the built-in bitmap font when none is found.
// Each face gives its cell metrics and its glyphs; a character the face
// lacks is drawn from an installed face that has it, looked for only when
// such a character is first drawn or measured.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/glyph_image.h"

struct FaceMetrics {
    int ascent = 0;   // cell rows above the base line
    int descent = 0;  // cell rows from the base line down
    int averageWidth = 0;
    int maxWidth = 0;
    bool bold = false;
    std::string file;  // the font file; empty for the built-in bitmap font
};

const FaceMetrics &MetricsOf(FontFaceKind face);

// Starts loading the face on a thread of its own, so that loading overlaps
// with what the caller does meanwhile (opening the display); the first use
// of any face waits until it is done. Where the face's glyphs were not kept
// by an earlier run (kept_glyphs.h), the thread also renders those of the
// likely characters and keeps them. Without a thread the face loads at
// first use. A scale above 1 loads the face for drawing at that scale.
void LoadFaceAhead(FontFaceKind face, int scale = 1);

// The glyph of a character, from the face or else from another installed
// face that has it. A character no face has draws as the face's replacement
// character U+FFFD, or, lacking that too, as an empty box. At a scale above
// 1 the glyph is rendered for a cell that many times as large, for drawing
// on a scaled surface; the metrics stay those of the unscaled face.
const GlyphImage &GlyphOf(FontFaceKind face, char32_t c, int scale = 1);

// Keeps the glyphs rendered since the face's glyphs were last kept (those
// of a tagline in another script, of emoji), so that the next start-ups
// find them too, at every scale they were drawn at. Text calls it once it
// has drawn or measured a string.
void KeepRenderedGlyphs(FontFaceKind face);

// Replaces the installed fonts by those in `folders` (tests do); an empty
// list goes back to the system's fonts. Drops every face loaded so far.
void SetFontFolders(std::vector<std::string> folders);
