// The layer's ANSI code pages: the 8-bit text encoding of every A function.
//
// Where the user's locale uses UTF-8, the ANSI code page is UTF-8 (as
// Windows' own UTF-8 code page), and a string that is not valid UTF-8 was
// most likely written on Windows: it is read in the code page Windows gives
// the locale's language (Windows-1251 for Russian). Under a locale of
// another character set the ANSI code page is that language's code page.
// The Windows code pages are the C library's iconv tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/unicode/utf8.h"

// Windows' numbers of its code pages.
enum class CodePage : uint16_t {
    Windows874 = 874,    // Thai
    Windows932 = 932,    // Japanese (Shift JIS)
    Windows936 = 936,    // Simplified Chinese (GBK)
    Windows949 = 949,    // Korean (Unified Hangul Code)
    Windows950 = 950,    // Traditional Chinese (Big5)
    Windows1250 = 1250,  // Central European
    Windows1251 = 1251,  // Cyrillic
    Windows1252 = 1252,  // Western European, and every language without a code page of its own
    Windows1253 = 1253,  // Greek
    Windows1254 = 1254,  // Turkish
    Windows1255 = 1255,  // Hebrew
    Windows1256 = 1256,  // Arabic
    Windows1257 = 1257,  // Baltic
    Windows1258 = 1258,  // Vietnamese
    Utf8 = 65001,
};

// The code pages of a locale.
struct LocaleCodePages {
    CodePage ansi;      // Utf8 where its character set is UTF-8, else `language`
    CodePage language;  // the ANSI code page Windows gives the locale's language
};

// The ANSI code page Windows gives the language (and territory) of a locale
// name such as "ru_RU.UTF-8" or "zh_TW.UTF-8"; Windows-1252 for one it
// does not know.
CodePage LanguageCodePage(std::string_view locale);

// The code pages of the locale that LC_CTYPE takes from the environment.
LocaleCodePages CodePagesOfEnvironment();

// CodePagesOfEnvironment, decided once. The program's own C locale is left
// as it is.
LocaleCodePages UserCodePages();
CodePage AnsiCodePage();

// The character that stands for a byte sequence the code page cannot decode.
constexpr char32_t kReplacementCharacter = unicode::kReplacementCharacter;

// Decodes `length` bytes into code points. A byte sequence that is not valid
// in the code page becomes kReplacementCharacter; nothing is read beyond
// `length`.
std::u32string DecodeAnsi(const char *text, size_t length, CodePage page);

// Encodes UTF-8 text in the code page; what it cannot hold becomes '?'.
std::string EncodeAnsi(const std::string &utf8, CodePage page);

// The code page that text to draw is read in: the ANSI code page, except
// that in the UTF-8 code page a string that is not valid UTF-8 is read in
// the language's code page. The choice is made for the whole string; its
// bytes are never changed.
CodePage DisplayCodePage(const char *text, size_t length, LocaleCodePages pages);

// DecodeAnsi in the display code page of the string.
std::u32string DecodeDisplayText(const char *text, size_t length, LocaleCodePages pages);

// Where the character that byte `position` of the zero-terminated `text`
// belongs to begins, in the display code page of the whole string.
// `position` is before the terminating zero. The rest of the string is
// read only where the readings may differ.
size_t DisplayCharacterStart(const char *text, size_t position, LocaleCodePages pages);

// One character of a code page at a boundary of `length` bytes.
struct CharacterSpan {
    size_t length;  // at least 1
    bool cut;       // the start of a character that more bytes complete
};
CharacterSpan CharacterAt(const char *text, size_t length, size_t position, CodePage page);

// Where the character that byte `position` (< length) belongs to begins.
size_t CharacterStart(const char *text, size_t length, size_t position, CodePage page);
