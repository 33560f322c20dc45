/*
 * Converts between code points and UTF-8 bytes; Latin1Of runs the strict decoder over a whole
 * string. Each decoding call moves forward at least one byte, even on bad input, which is what
 * ends the loop there.
 */
#include "platform/display/utf8.h"

namespace display {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

}  // namespace

void AppendUtf8(std::string *text, uint32_t code)
{
    if (code < 0x80) {
        *text += static_cast<char>(code);
    } else if (code < 0x800) {
        *text += static_cast<char>(0xC0 | (code >> 6));
        *text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *text += static_cast<char>(0xE0 | (code >> 12));
        *text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        *text += static_cast<char>(0xF0 | (code >> 18));
        *text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// *position must be below text.size() on entry.
uint32_t NextCodePoint(const std::string &text, size_t *position)
{
    auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(*position);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                               : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 1) {
        ++*position;
        return lead;
    }
    if (length == 0 || *position + static_cast<size_t>(length) > text.size()) {
        ++*position;
        return kReplacement;
    }
    // Keeps the payload bits of the lead byte. For E2 82 AC the length is 3 and the mask 0x0F,
    // leaving 2; the two continuation bytes then make 0x82 and 0x20AC.
    uint32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(*position + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Only the lead is skipped, so E2 41 gives U+FFFD and then 'A'.
            ++*position;
            return kReplacement;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Smallest code that needs each length, indexed by length: C0 80 decodes to 0, below 0x80, and
    // is rejected as overlong.
    constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++*position;
        return kReplacement;
    }
    *position += static_cast<size_t>(length);
    return code;
}

std::string Latin1Of(const std::string &utf8)
{
    std::string latin1;
    for (size_t at = 0; at < utf8.size();) {
        uint32_t code = NextCodePoint(utf8, &at);
        // Malformed bytes end up as '?' too, since U+FFFD is above 0xFF.
        latin1 += code < 0x100 ? static_cast<char>(code) : '?';
    }
    return latin1;
}

}  // namespace display
