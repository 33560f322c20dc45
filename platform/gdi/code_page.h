// The layer's ANSI code page: the 8-bit text encoding of every A function.
// It is UTF-8 where the user's locale uses UTF-8 (as Windows' own UTF-8 code
// page), Windows-1252 otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class CodePage { Utf8, Windows1252 };

// Decided once, from the character set of the user's locale (LC_CTYPE from
// the environment). The program's own C locale is left as it is.
CodePage AnsiCodePage();

// The character that stands for a byte sequence the code page cannot decode.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes `length` bytes into code points. A byte sequence that is not valid
// in the code page becomes kReplacementCharacter; nothing is read beyond
// `length`.
std::u32string DecodeAnsi(const char *text, size_t length, CodePage page);

// Encodes UTF-16 units in the code page; what it cannot hold becomes '?'.
std::string EncodeAnsi(const uint16_t *units, size_t count, CodePage page);
