// UTF-8, the one decoder, encoder and stepping rule of the layer.
//
// A byte sequence that is not well-formed is read as the Unicode Standard
// and the WHATWG Encoding Standard recommend: each maximal subpart (the
// longest start of a well-formed sequence there, or else a single byte)
// becomes one U+FFFD, and reading goes on after it. The boundaries between
// characters are the same for decoding, stepping forward and stepping back.
#pragma once

#include <cstddef>
#include <string>

namespace unicode {

// What stands for a byte sequence that is not a character.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// One character read at a position.
struct Decoded {
    enum Kind {
        Character,  // a well-formed sequence
        Malformed,  // a maximal subpart that a byte after it breaks off
        Cut,        // the start of a well-formed sequence that the text ends within
    };
    char32_t code;  // kReplacementCharacter for a maximal subpart
    size_t length;  // bytes taken, at least 1
    Kind kind;
};

// Reads the character at bytes[position] (position < length); nothing at
// or beyond `length` is read.
Decoded DecodeAt(const char *bytes, size_t length, size_t position);

// All the characters of `length` bytes.
std::u32string Decode(const char *bytes, size_t length);

// Whether the bytes are all well-formed characters.
bool IsValid(const char *bytes, size_t length);

// Appends the UTF-8 bytes of a code point; a surrogate or a value beyond
// U+10FFFF, which are not characters, appends U+FFFD's.
void Append(std::string *out, char32_t code);

// The start of the next character after `position` (the end, at the end).
size_t NextCharacter(const char *bytes, size_t length, size_t position);

// The start of the character that byte `position` belongs to
// (position < length). A byte that is not a continuation byte always
// begins one; a continuation byte is looked back from at most three bytes.
size_t CharacterStart(const char *bytes, size_t length, size_t position);

// The start of the character before `position` (0 at the start).
size_t PreviousCharacter(const char *bytes, size_t length, size_t position);

}  // namespace unicode
