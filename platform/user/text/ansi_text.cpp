/*
 * Converts strings between the program's code page and the display's UTF-8, going through code
 * points one way and UTF-16 units the other.
 */
#include "platform/user/text/ansi_text.h"

#include <cstdint>
#include <vector>

#include "platform/display/utf8.h"
#include "platform/gdi/code_page.h"

std::string Utf8FromAnsi(const std::string &ansi)
{
    std::string utf8;
    for (char32_t code : DecodeAnsi(ansi.data(), ansi.size(), AnsiCodePage()))
        display::AppendUtf8(&utf8, static_cast<uint32_t>(code));
    return utf8;
}

std::string AnsiFromUtf8(const std::string &utf8)
{
    std::vector<uint16_t> units;
    for (size_t at = 0; at < utf8.size();) {
        uint32_t code = display::NextCodePoint(utf8, &at);
        if (code < 0x10000) {
            units.push_back(static_cast<uint16_t>(code));
        } else {
            // Code points past 0xFFFF need a surrogate pair: 0x1F600 leaves 0xF600, which splits
            // into 0xD83D and 0xDE00.
            code -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + (code & 0x3FF)));
        }
    }
    return EncodeAnsi(units.data(), units.size(), AnsiCodePage());
}
