/*
 * Converts text between UTF-8 and Latin-1, whose byte values equal the first 256 code points.
 */
#include "platform/display/latin1.h"

#include "platform/unicode/utf8.h"

namespace display {

std::string Latin1Of(const std::string &utf8)
{
    std::string latin1;
    for (char32_t code : unicode::Decode(utf8.data(), utf8.size()))
        latin1 += code < 0x100 ? static_cast<char>(code) : '?';
    return latin1;
}

std::string Utf8OfLatin1(const unsigned char *bytes, size_t count)
{
    std::string utf8;
    // Byte 0xE9 is code point U+00E9, which takes two bytes in UTF-8.
    for (size_t i = 0; i < count; ++i) unicode::Append(&utf8, bytes[i]);
    return utf8;
}

}  // namespace display
