#include "store/split_taglines.h"

#include <bit>
#include <cstring>

// Runs of tagline bytes are copied eight at a time; the bit tricks below read
// a word's bytes in memory order from its low end.
static_assert(std::endian::native == std::endian::little);

namespace {

bool IsLineEnd(unsigned char byte) { return byte == 0x0A || byte == 0x0D || byte == 0x1A; }

// The high bit of each byte of `word` that is below 0x20. Above the lowest
// byte so marked, bytes may be marked wrongly; the lowest mark is exact.
// Every byte that needs a decision (line ends, zero) is below 0x20.
uint64_t ControlBytesOf(uint64_t word)
{
    constexpr uint64_t kEach = 0x0101010101010101ull;
    return (word - 0x20 * kEach) & ~word & (0x80 * kEach);
}

}  // namespace

SplitResult SplitTaglines(const char *input, uint32_t size, char *output)
{
    uint32_t in = 0;
    uint32_t out = 0;
    uint32_t count = 0;
    bool inLine = false;
    while (in < size) {
        if (inLine && size - in >= 8) {
            // Within a line, take the bytes before the next control byte a
            // word at a time. The whole word is stored: out never passes in,
            // so it fits, and bytes past the plain ones are written again.
            uint64_t word;
            memcpy(&word, input + in, sizeof word);
            memcpy(output + out, &word, sizeof word);
            uint64_t control = ControlBytesOf(word);
            uint32_t plain = control == 0 ? 8 : static_cast<uint32_t>(std::countr_zero(control)) / 8;
            in += plain;
            out += plain;
            if (plain == 8) continue;
        }
        unsigned char byte = static_cast<unsigned char>(input[in++]);
        if (byte == 0x00) continue;
        if (IsLineEnd(byte)) {
            if (inLine) output[out++] = '\0';
            inLine = false;
            continue;
        }
        if (!inLine) ++count;
        inLine = true;
        output[out++] = static_cast<char>(byte);
    }
    if (inLine) output[out++] = '\0';
    return {out, count};
}
