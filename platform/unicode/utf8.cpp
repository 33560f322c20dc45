#include "platform/unicode/utf8.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace unicode {

namespace {

// UTF-8's continuation bytes, which never begin a character.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many bytes a character that begins with `lead` has; 0 for a byte
// that never begins one (a continuation byte, the overlong leads 0xC0 and
// 0xC1, and 0xF5 to 0xFF, which would lie beyond U+10FFFF).
size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if (lead < 0xC2) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return lead <= 0xF4 ? 4 : 0;
}

// The range of the byte after `lead`: narrower than a continuation byte's
// where the lead alone would allow an overlong form, a surrogate or a value
// beyond U+10FFFF.
struct ByteRange {
    unsigned char low, high;
};
ByteRange SecondByteRange(unsigned char lead)
{
    switch (lead) {
    case 0xE0:
        return {0xA0, 0xBF};
    case 0xED:
        return {0x80, 0x9F};
    case 0xF0:
        return {0x90, 0xBF};
    case 0xF4:
        return {0x80, 0x8F};
    default:
        return {0x80, 0xBF};
    }
}

#ifdef __SSE2__
// How far whole blocks of 16 bytes from the start are well-formed, checked
// a block at a time: each byte's kind as a bit mask, the continuation bytes
// exactly where the lead bytes before them ask for them, and the second
// bytes that rule out overlong forms, surrogates and what lies beyond
// U+10FFFF. The result is the start of a character; from there the bytes
// are checked one character at a time.
size_t WellFormedBlocks(const unsigned char *bytes, size_t length)
{
    auto byteMask = [](__m128i test) { return static_cast<unsigned>(_mm_movemask_epi8(test)); };
    auto equal = [](__m128i v, int value) {
        return _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(value)));
    };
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
        const unsigned lead2 = kind(v, 0xE0, 0xC0), lead3 = kind(v, 0xF0, 0xE0),
                       lead4 = kind(v, 0xF8, 0xF0);
        const unsigned asked =
            pending | lead2 << 1 | lead3 << 1 | lead3 << 2 | lead4 << 1 | lead4 << 2 | lead4 << 3;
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

}  // namespace

Decoded DecodeAt(const char *text, size_t length, size_t position)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text) + position;
    const size_t left = length - position;
    const unsigned char lead = bytes[0];
    const size_t size = SequenceLength(lead);
    if (size == 1) return {lead, 1, Decoded::Character};
    if (size == 0) return {kReplacementCharacter, 1, Decoded::Malformed};
    static constexpr unsigned char kLeadBits[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = lead & kLeadBits[size];
    for (size_t k = 1; k < size; ++k) {
        // What was read so far is the maximal subpart.
        if (k == left) return {kReplacementCharacter, k, Decoded::Cut};
        const ByteRange range = k == 1 ? SecondByteRange(lead) : ByteRange{0x80, 0xBF};
        if (bytes[k] < range.low || bytes[k] > range.high)
            return {kReplacementCharacter, k, Decoded::Malformed};
        code = code << 6 | (bytes[k] & 0x3F);
    }
    return {code, size, Decoded::Character};
}

std::u32string Decode(const char *bytes, size_t length)
{
    std::u32string out;
    for (size_t at = 0; at < length;) {
        const Decoded decoded = DecodeAt(bytes, length, at);
        out.push_back(decoded.code);
        at += decoded.length;
    }
    return out;
}

// A tagline can be very long: where the processor can, most of it is
// checked 16 bytes at a time, and the rest one character at a time.
bool IsValid(const char *bytes, size_t length)
{
    size_t at = 0;
#ifdef __SSE2__
    at = WellFormedBlocks(reinterpret_cast<const unsigned char *>(bytes), length);
#endif
    while (at < length) {
        const Decoded decoded = DecodeAt(bytes, length, at);
        if (decoded.kind != Decoded::Character) return false;
        at += decoded.length;
    }
    return true;
}

void Append(std::string *out, char32_t code)
{
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = kReplacementCharacter;
    if (code < 0x80) {
        out->push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out->push_back(static_cast<char>(0xC0 | code >> 6));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | code >> 12));
        out->push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | code >> 18));
        out->push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

size_t NextCharacter(const char *bytes, size_t length, size_t position)
{
    return position >= length ? length : position + DecodeAt(bytes, length, position).length;
}

size_t CharacterStart(const char *bytes, size_t length, size_t position)
{
    // A character is at most four bytes, and a byte that is not a
    // continuation byte begins one (or a maximal subpart): the character
    // that holds `position` begins at the nearest such byte within three
    // before it, or else at `position`, a continuation byte on its own.
    size_t from = position;
    while (from > 0 && position - from < 3 &&
           IsContinuation(static_cast<unsigned char>(bytes[from])))
        --from;
    if (IsContinuation(static_cast<unsigned char>(bytes[from]))) return position;
    for (;;) {
        const size_t next = from + DecodeAt(bytes, length, from).length;
        if (next > position) return from;
        from = next;
    }
}

size_t PreviousCharacter(const char *bytes, size_t length, size_t position)
{
    if (position == 0 || length == 0) return 0;
    return CharacterStart(bytes, length, (position < length ? position : length) - 1);
}

}  // namespace unicode
