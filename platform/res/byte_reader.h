// Reading little-endian resource data without ever passing its end: every
// read checks the room that is left and reports failure instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/res/resource_file.h"

inline uint16_t ReadLe16(const uint8_t *at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
inline uint32_t ReadLe32(const uint8_t *at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// A string or an ordinal, as templates store class names, titles and menus:
// 0xFFFF followed by an ordinal, or a zero-terminated UTF-16 string.
struct StringOrOrdinal {
    bool isOrdinal = false;
    uint16_t ordinal = 0;
    std::string text;  // in the ANSI code page
};

class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes) : bytes_(bytes) {}

    size_t Offset() const { return offset_; }
    size_t Left() const { return bytes_.size - offset_; }

    bool Word(uint16_t *value);
    bool Dword(uint32_t *value);
    bool Skip(size_t count);
    // Moves to the next multiple of four bytes from the start.
    bool AlignToFour();
    // A zero-terminated UTF-16 string, converted to the ANSI code page.
    bool String(std::string *text);
    // A template field: 0x0000 (nothing: an empty string), 0xFFFF and an
    // ordinal, or a string.
    bool Field(StringOrOrdinal *field);

private:
    ByteSpan bytes_;
    size_t offset_ = 0;
};
