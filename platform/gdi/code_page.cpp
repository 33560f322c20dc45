#include "platform/gdi/code_page.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 marks the five bytes it leaves undefined.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// "UTF-8" or "utf8", in any case: the names glibc gives the set.
bool IsUtf8Name(std::string_view codeset)
{
    auto is = [codeset](std::string_view name) {
        return codeset.size() == name.size() && strncasecmp(codeset.data(), name.data(), name.size()) == 0;
    };
    return is("UTF-8") || is("utf8");
}

// The name of the locale that LC_CTYPE takes from the environment, chosen
// as setlocale chooses it.
std::string_view EnvironmentCtypeLocale()
{
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = getenv(variable);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return "C";
}


// UTF-8's continuation bytes, which never begin a character.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many bytes the UTF-8 character that begins with `lead` has; 0 for a
// byte that never begins one.
size_t Utf8Length(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if (lead < 0xC2) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return lead <= 0xF4 ? 4 : 0;
}

// Whether the `length` bytes at `bytes`, as many as their lead byte asks
// for, are one well-formed character. The second byte's range leaves out
// the overlong forms, the surrogates and what lies beyond U+10FFFF.
bool IsWellFormed(const unsigned char *bytes, size_t length)
{
    if (length == 1) return true;
    unsigned char low = 0x80, high = 0xBF;
    switch (bytes[0]) {
    case 0xE0: low = 0xA0; break;
    case 0xED: high = 0x9F; break;
    case 0xF0: low = 0x90; break;
    case 0xF4: high = 0x8F; break;
    default: break;
    }
    if (bytes[1] < low || bytes[1] > high) return false;
    for (size_t k = 2; k < length; ++k) {
        if (!IsContinuation(bytes[k])) return false;
    }
    return true;
}

// The length of the well-formed character at byte `i` of `length` bytes, or
// 0 when there is none there.
size_t WellFormedAt(const unsigned char *bytes, size_t length, size_t i)
{
    const size_t size = Utf8Length(bytes[i]);
    return size != 0 && size <= length - i && IsWellFormed(bytes + i, size) ? size : 0;
}

// Decodes UTF-8. A malformed sequence, its lead byte with the continuation
// bytes that followed it, becomes one replacement mark.
void DecodeUtf8(const unsigned char *bytes, size_t length, std::u32string *out)
{
    static constexpr unsigned char kLeadBits[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    for (size_t i = 0; i < length;) {
        const size_t size = WellFormedAt(bytes, length, i);
        if (size == 0) {
            out->push_back(kReplacementCharacter);
            const size_t expected = Utf8Length(bytes[i]);
            size_t taken = 1;
            while (taken < expected && i + taken < length && IsContinuation(bytes[i + taken])) ++taken;
            i += taken;
            continue;
        }
        char32_t value = bytes[i] & kLeadBits[size];
        for (size_t k = 1; k < size; ++k) value = value << 6 | (bytes[i + k] & 0x3F);
        out->push_back(value);
        i += size;
    }
}

#ifdef __SSE2__
// How far whole blocks of 16 bytes from the start are well-formed UTF-8,
// checked a block at a time: each byte's kind as a bit mask, the
// continuation bytes exactly where the lead bytes before them ask for them,
// and the second bytes that rule out overlong forms, surrogates and what
// lies beyond U+10FFFF. The result is the start of a character; from there
// the bytes are checked one character at a time.
size_t WellFormedBlocks(const unsigned char *bytes, size_t length)
{
    auto byteMask = [](__m128i test) { return static_cast<unsigned>(_mm_movemask_epi8(test)); };
    auto equal = [](__m128i v, int value) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(value))); };
    auto kind = [&](__m128i v, int mask, int value) {
        return byteMask(equal(_mm_and_si128(v, _mm_set1_epi8(static_cast<char>(mask))), value));
    };
    auto atLeast = [](__m128i v, int value) {
        return _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(static_cast<char>(value))), v);
    };
    auto atMost = [](__m128i v, int value) {
        return _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(static_cast<char>(value))), v);
    };

    size_t i = 0;
    unsigned pending = 0;  // continuation bytes the last block's leads ask of the next
    // The next block's first byte is read too, for a lead byte at the end.
    for (; length - i > 16; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        const unsigned high = byteMask(v);
        if (high == 0 && pending == 0) continue;
        const unsigned continuation = kind(v, 0xC0, 0x80);
        const unsigned lead2 = kind(v, 0xE0, 0xC0), lead3 = kind(v, 0xF0, 0xE0), lead4 = kind(v, 0xF8, 0xF0);
        const unsigned asked = pending | lead2 << 1 | lead3 << 1 | lead3 << 2 | lead4 << 1 | lead4 << 2 | lead4 << 3;
        unsigned wrong = (high & ~(continuation | lead2 | lead3 | lead4)) |  // 0xF8 to 0xFF
                         kind(v, 0xFE, 0xC0);                                // 0xC0 and 0xC1
        if ((lead3 | lead4) != 0) {
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i + 1));
            wrong |= (lead4 & byteMask(atLeast(v, 0xF5))) |
                     byteMask(_mm_and_si128(equal(v, 0xE0), atMost(next, 0x9F))) |
                     byteMask(_mm_and_si128(equal(v, 0xED), atLeast(next, 0xA0))) |
                     byteMask(_mm_and_si128(equal(v, 0xF0), atMost(next, 0x8F))) |
                     byteMask(_mm_and_si128(equal(v, 0xF4), atLeast(next, 0x90)));
        }
        if (wrong != 0 || (asked & 0xFFFF) != continuation) break;
        pending = asked >> 16;
    }
    // Back to the lead byte of a character that the last block cut.
    if (pending != 0) {
        do --i;
        while (IsContinuation(bytes[i]));
    }
    return i;
}
#endif

// Whether the bytes are well-formed UTF-8. A tagline can be very long: where
// the processor can, most of it is checked 16 bytes at a time, and the rest
// one character at a time.
bool IsUtf8(const unsigned char *bytes, size_t length)
{
    size_t i = 0;
#ifdef __SSE2__
    i = WellFormedBlocks(bytes, length);
#endif
    while (i < length) {
        const size_t size = WellFormedAt(bytes, length, i);
        if (size == 0) return false;
        i += size;
    }
    return true;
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

CodePage CodePageOfEnvironment()
{
    // Most locale names say their character set ("de_DE.UTF-8"), and the
    // C locale has none beyond ASCII: those are decided from the name,
    // without reading the locale's files, which takes a start-up a fifth
    // of a millisecond.
    const std::string_view name = EnvironmentCtypeLocale();
    if (name == "C" || name == "POSIX") return CodePage::Windows1252;
    if (const size_t dot = name.find('.'); dot != std::string_view::npos) {
        const std::string_view codeset = name.substr(dot + 1, name.find('@', dot) - dot - 1);
        return IsUtf8Name(codeset) ? CodePage::Utf8 : CodePage::Windows1252;
    }
    // A locale object of its own, so that the process-wide C locale stays
    // what the program set (or left) it to.
    locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0)) return CodePage::Windows1252;
    const char *codeset = nl_langinfo_l(CODESET, user);
    const bool utf8 = codeset != nullptr && IsUtf8Name(codeset);
    freelocale(user);
    return utf8 ? CodePage::Utf8 : CodePage::Windows1252;
}

CodePage AnsiCodePage()
{
    static const CodePage page = CodePageOfEnvironment();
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
    return IsUtf8(reinterpret_cast<const unsigned char *>(text), length) ? CodePage::Utf8 : CodePage::Windows1252;
}

std::u32string DecodeDisplayText(const char *text, size_t length, CodePage ansi)
{
    return DecodeAnsi(text, length, DisplayCodePage(text, length, ansi));
}

size_t DisplayCharacterStart(const char *text, size_t position, CodePage ansi)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    // A byte that is not a continuation byte begins a character in either
    // reading, so the whole string is read only for the others.
    if (ansi != CodePage::Utf8 || !IsContinuation(bytes[position])) return position;
    if (DisplayCodePage(text, std::strlen(text), ansi) != CodePage::Utf8) return position;
    while (position > 0 && IsContinuation(bytes[position])) --position;
    return position;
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
