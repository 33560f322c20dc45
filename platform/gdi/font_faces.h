// The faces behind the layer's fonts: FreeType faces from font files found
// at run time, or the built-in bitmap font when none can be found. Each face
// gives its cell metrics and its glyphs as coverage maps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/gdi_objects.h"

struct FaceMetrics {
    int ascent = 0;   // cell rows above the base line
    int descent = 0;  // cell rows from the base line down
    int averageWidth = 0;
    int maxWidth = 0;
    bool bold = false;
    bool fromFile = false;  // false: the built-in bitmap font
};

struct GlyphImage {
    int advance = 0;  // pixels to the next glyph's origin
    int left = 0;     // from the origin to the image's first column
    int top = 0;      // from the base line up to the image's first row
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width x height, 0 to 255
};

const FaceMetrics &MetricsOf(FontFaceKind face);

// The glyph of a character. A character the face lacks draws as its
// replacement character U+FFFD, or, lacking that too, as an empty box.
const GlyphImage &GlyphOf(FontFaceKind face, char32_t c);

// The folders searched for font files, in order. Replacing them (tests do)
// drops every face loaded so far.
void SetFontFolders(std::vector<std::string> folders);
