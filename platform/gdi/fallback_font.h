// The built-in bitmap font, drawn when no font file can be found: printable
// ASCII in cells of five by seven pixels.
#pragma once

#include <cstdint>

constexpr int kFallbackGlyphWidth = 5;
constexpr int kFallbackGlyphRows = 7;

// The glyph's rows from top to bottom (bit 4 is the leftmost pixel), or null
// for a character the font does not have.
const uint8_t *FallbackGlyph(char32_t c);
