// UTF-8, the text encoding of the display: window titles and typed text.
#pragma once

#include <cstdint>
#include <string>

namespace display {

// Appends the UTF-8 bytes of a Unicode code point (nothing for one beyond
// U+10FFFF).
void AppendUtf8(std::string *text, uint32_t code);

// Decodes the code point at text[*position] and moves *position past it. A
// malformed, overlong or truncated sequence yields U+FFFD and skips one byte.
uint32_t NextCodePoint(const std::string &text, size_t *position);

// The text in Latin-1, the encoding of X's STRING; what it cannot hold
// becomes '?'.
std::string Latin1Of(const std::string &utf8);

}  // namespace display
