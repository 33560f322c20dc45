// Glyph images from FreeType faces and from the built-in bitmap font.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

#include "platform/gdi/glyph_image.h"

// The glyph `index` of a sized face. A colour bitmap (a face with colour
// strikes, such as an emoji font) is scaled by `scale` to the text's size;
// outlines are drawn at the face's size.
GlyphImage FaceGlyph(FT_Face face, FT_UInt index, double scale);

// An empty box as tall as three quarters of the ascent, for characters that
// have no glyph at all.
GlyphImage BoxGlyph(int ascent);

// The glyph with each of its pixels grown to `scale` × `scale` pixels.
GlyphImage Enlarged(const GlyphImage &glyph, int scale);

// A glyph of the built-in bitmap font (rows as fallback_font.h gives them),
// struck twice one pixel apart when bold.
GlyphImage BitmapFontGlyph(const uint8_t *rows, bool bold);
