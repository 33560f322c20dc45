#include "platform/gdi/code_page.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 marks the five bytes it leaves undefined.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

CodePage FromEnvironment()
{
    // A locale object of its own, so that the process-wide C locale stays
    // what the program set (or left) it to.
    locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0)) return CodePage::Windows1252;
    const char *codeset = nl_langinfo_l(CODESET, user);
    const bool utf8 = codeset != nullptr &&
                      (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
    freelocale(user);
    return utf8 ? CodePage::Utf8 : CodePage::Windows1252;
}

// Decodes UTF-8, each malformed sequence replaced; true when there was none.
bool DecodeUtf8(const unsigned char *bytes, size_t length, std::u32string *out)
{
    bool valid = true;
    size_t i = 0;
    while (i < length) {
        const unsigned lead = bytes[i];
        if (lead < 0x80) {
            out->push_back(lead);
            ++i;
            continue;
        }
        size_t extra;
        char32_t value, minimum;
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, value = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, value = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, value = lead & 0x07, minimum = 0x10000;
        } else {
            out->push_back(kReplacementCharacter);
            valid = false;
            ++i;
            continue;
        }
        size_t taken = 1;
        while (taken <= extra && i + taken < length && (bytes[i + taken] & 0xC0) == 0x80) {
            value = value << 6 | (bytes[i + taken] & 0x3F);
            ++taken;
        }
        const bool complete = taken == extra + 1;
        if (!complete || value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            // One replacement for the lead byte and the continuation bytes
            // that followed it.
            out->push_back(kReplacementCharacter);
            valid = false;
        } else {
            out->push_back(value);
        }
        i += taken;
    }
    return valid;
}

void AppendUtf8(char32_t c, std::string *out)
{
    if (c < 0x80) {
        out->push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out->push_back(static_cast<char>(0xC0 | c >> 6));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | c >> 12));
        out->push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | c >> 18));
        out->push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

char Windows1252ByteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        if (kWindows1252High[i] != 0 && kWindows1252High[i] == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

CodePage AnsiCodePage()
{
    static const CodePage page = FromEnvironment();
    return page;
}

std::u32string DecodeAnsi(const char *text, size_t length, CodePage page)
{
    std::u32string out;
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    if (page == CodePage::Utf8) {
        DecodeUtf8(bytes, length, &out);
        return out;
    }
    for (size_t i = 0; i < length; ++i) {
        const unsigned byte = bytes[i];
        if (byte >= 0x80 && byte < 0xA0) {
            const char16_t mapped = kWindows1252High[byte - 0x80];
            out.push_back(mapped != 0 ? mapped : kReplacementCharacter);
        } else {
            out.push_back(byte);
        }
    }
    return out;
}

CodePage DisplayCodePage(const char *text, size_t length, CodePage ansi)
{
    if (ansi != CodePage::Utf8) return ansi;
    std::u32string decoded;
    return DecodeUtf8(reinterpret_cast<const unsigned char *>(text), length, &decoded) ? CodePage::Utf8
                                                                                       : CodePage::Windows1252;
}

std::u32string DecodeDisplayText(const char *text, size_t length, CodePage ansi)
{
    if (ansi != CodePage::Utf8) return DecodeAnsi(text, length, ansi);
    std::u32string decoded;
    if (DecodeUtf8(reinterpret_cast<const unsigned char *>(text), length, &decoded)) return decoded;
    return DecodeAnsi(text, length, CodePage::Windows1252);
}

std::string EncodeAnsi(const uint16_t *units, size_t count, CodePage page)
{
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacementCharacter;
        }
        if (page == CodePage::Utf8)
            AppendUtf8(c, &out);
        else
            out.push_back(Windows1252ByteOf(c));
    }
    return out;
}
