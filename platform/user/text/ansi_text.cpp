/*
 * Moves text between the program's code page and UTF-8, decoding to code points on the way in and
 * leaving the way out to EncodeAnsi.
 */
#include "platform/user/text/ansi_text.h"

#include "platform/gdi/code_page.h"
#include "platform/unicode/utf8.h"

std::string Utf8FromAnsi(const std::string &ansi)
{
    const LocaleCodePages pages = UserCodePages();
    // Text that already reads as UTF-8 is returned unchanged.
    if (DisplayCodePage(ansi.data(), ansi.size(), pages) == CodePage::Utf8) return ansi;
    std::string utf8;
    for (char32_t code : DecodeDisplayText(ansi.data(), ansi.size(), pages))
        unicode::Append(&utf8, code);
    return utf8;
}

std::string AnsiFromUtf8(const std::string &utf8) { return EncodeAnsi(utf8, AnsiCodePage()); }
