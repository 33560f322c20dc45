// A glyph as text drawing uses it: a coverage map placed against the pen
// position and base line, in colour where the font has colour (emoji).
#pragma once

#include <cstdint>
#include <vector>

struct GlyphImage {
    int advance = 0;  // pixels to the next glyph's origin
    int left = 0;     // from the origin to the image's first column
    int top = 0;      // from the base line up to the image's first row
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width x height, 0 to 255
    // width x height 0x00RRGGBB pixels of a colour glyph; empty for a glyph
    // drawn in the text colour.
    std::vector<uint32_t> colors;
};
