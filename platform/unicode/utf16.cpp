/*
 * Joins surrogate pairs into single code points and lets Append encode each one as UTF-8.
 */
#include "platform/unicode/utf16.h"

#include "platform/unicode/utf8.h"

namespace unicode {

std::string Utf8FromUtf16(const uint16_t *units, size_t count)
{
    auto isHigh = [](char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
    auto isLow = [](char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        char32_t code = units[i];
        // The bound is checked before looking ahead. 0xD83D followed by 0xDE00 gives 0x1F600, and
        // the second unit is consumed.
        if (isHigh(code) && i + 1 < count && isLow(units[i + 1]))
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        Append(&out, code);  // a lone surrogate is no character: U+FFFD
    }
    return out;
}

}  // namespace unicode
