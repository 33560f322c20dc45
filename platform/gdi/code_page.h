// The layer's ANSI code page: the 8-bit text encoding of every A function.
// It is UTF-8 where the user's locale uses UTF-8 (as Windows' own UTF-8 code
// page), Windows-1252 otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class CodePage { Utf8, Windows1252 };

// The code page of the user's locale as the environment names it now: UTF-8
// where LC_CTYPE's character set is UTF-8.
CodePage CodePageOfEnvironment();

// CodePageOfEnvironment, decided once. The program's own C locale is left
// as it is.
CodePage AnsiCodePage();

// The character that stands for a byte sequence the code page cannot decode.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes `length` bytes into code points. A byte sequence that is not valid
// in the code page becomes kReplacementCharacter; nothing is read beyond
// `length`.
std::u32string DecodeAnsi(const char *text, size_t length, CodePage page);

// The code page that text to draw is read in: the ANSI code page, except
// that in the UTF-8 code page a string that is not valid UTF-8 was most
// likely written on Windows and is read as Windows-1252. The choice is made
// for the whole string; its bytes are never changed.
CodePage DisplayCodePage(const char *text, size_t length, CodePage ansi);

// DecodeAnsi in the display code page of the string.
std::u32string DecodeDisplayText(const char *text, size_t length, CodePage ansi);

// Where the character that byte `position` of the zero-terminated `text`
// belongs to begins, in the display code page of the whole string: a
// character of a valid UTF-8 string is whole, and every byte of one read as
// Windows-1252 is a character. `position` is before the terminating zero.
// The rest of the string is read only where the two readings differ, at a
// UTF-8 continuation byte.
size_t DisplayCharacterStart(const char *text, size_t position, CodePage ansi);

// Encodes UTF-16 units in the code page; what it cannot hold becomes '?'.
std::string EncodeAnsi(const uint16_t *units, size_t count, CodePage page);
