// Windows' code pages other than UTF-8, read and written through the C
// library's iconv tables (glibc's CP1251 and the others).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/gdi/code_page.h"

// Whether a character of the code page may take two bytes.
bool IsDoubleByte(CodePage page);

// Decodes `length` bytes of a code page other than UTF-8; where `starts` is
// given, it receives the byte at which each code point's character begins.
void DecodeLegacy(const char *text, size_t length, CodePage page, std::u32string *codes,
                  std::vector<size_t> *starts = nullptr);

// Encodes UTF-8 text in a code page other than UTF-8; what it cannot hold
// becomes '?'.
std::string EncodeLegacy(const std::string &utf8, CodePage page);

// The character of a code page other than UTF-8 at a boundary.
CharacterSpan LegacyCharacterAt(const char *text, size_t length, size_t position, CodePage page);
