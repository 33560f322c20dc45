#include "store/split_taglines.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define JESTOMAT_SPLIT_IN_BLOCKS 1
#endif

namespace {

bool IsLineEnd(unsigned char byte) { return byte == 0x0A || byte == 0x0D || byte == 0x1A; }

// Where the pass stands: bytes written, taglines counted, and whether the
// last byte taken belongs to a tagline.
struct SplitState {
    uint32_t Out = 0;
    uint32_t Count = 0;
    bool InLine = false;
};

// The rule for one byte; it alone would do the whole pass.
void SplitByte(unsigned char byte, char *output, SplitState &state)
{
    if (byte == 0x00) return;
    if (IsLineEnd(byte)) {
        if (state.InLine) output[state.Out++] = '\0';
        state.InLine = false;
        return;
    }
    if (!state.InLine) ++state.Count;
    state.InLine = true;
    output[state.Out++] = static_cast<char>(byte);
}

#ifdef JESTOMAT_SPLIT_IN_BLOCKS

// On processors with AVX2, the pass takes 64 bytes at a time and decides for
// all of them at once, so that an ordinary block costs no branch that depends
// on the text.
#define JESTOMAT_BLOCK_INSTRUCTIONS __attribute__((target("avx2,popcnt")))

constexpr uint32_t kBlock = 64;
constexpr uint32_t kLane = 16;  // bytes moved into place at a time

// Sixteen bytes from kBelowMasks + 16 - n: all ones in the first n, zero above.
const unsigned char kBelowMasks[2 * kLane] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
};

bool ProcessorSplitsInBlocks()
{
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}

// The lane without its byte number `drop`, the bytes above it one place
// down; a `drop` of 16 leaves the lane as it is.
JESTOMAT_BLOCK_INSTRUCTIONS __m128i WithoutByte(__m128i lane, uint32_t drop)
{
    __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i *>(kBelowMasks + kLane - drop));
    return _mm_or_si128(_mm_and_si128(below, lane), _mm_andnot_si128(below, _mm_srli_si128(lane, 1)));
}

// Stores a lane at the output position without the bytes marked in
// `dropped`, and returns the new output position. Its bytes past that
// position mean nothing: what follows overwrites them.
JESTOMAT_BLOCK_INSTRUCTIONS uint32_t StoreLane(__m128i lane, uint32_t dropped, char *output, uint32_t out)
{
    // One line end to drop is the common case and costs no branch.
    lane = WithoutByte(lane, static_cast<uint32_t>(__builtin_ctz(dropped | 1u << kLane)));
    uint32_t more = dropped & (dropped - 1);
    for (uint32_t removed = 1; more != 0; more &= more - 1, ++removed)
        lane = WithoutByte(lane, static_cast<uint32_t>(__builtin_ctz(more)) - removed);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(output + out), lane);
    return out + kLane - static_cast<uint32_t>(__builtin_popcount(dropped));
}

// One bit per byte of a block, from the high bits of its two halves' bytes.
JESTOMAT_BLOCK_INSTRUCTIONS uint64_t BytesMarked(__m256i low, __m256i high)
{
    return static_cast<uint32_t>(_mm256_movemask_epi8(low)) |
           static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(high))) << 32;
}

JESTOMAT_BLOCK_INSTRUCTIONS __m256i LineEndsOf(__m256i bytes)
{
    return _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(0x0A)),
                                           _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(0x0D))),
                           _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(0x1A)));
}

// The byte rule restated for a whole block: a line end after a tagline byte
// becomes its zero, a line end after a line end (or at the start) is
// dropped, a tagline byte after a line end starts a tagline. Returns false,
// having done nothing, for a block with a zero byte, which the byte rule
// takes instead.
JESTOMAT_BLOCK_INSTRUCTIONS bool SplitBlock(const char *input, char *output, SplitState &state)
{
    __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(input));
    __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(input + kBlock / 2));
    __m256i zero = _mm256_setzero_si256();
    __m256i zeros = _mm256_or_si256(_mm256_cmpeq_epi8(low, zero), _mm256_cmpeq_epi8(high, zero));
    if (_mm256_movemask_epi8(zeros) != 0) return false;

    __m256i lowEnds = LineEndsOf(low);
    __m256i highEnds = LineEndsOf(high);
    uint64_t taglineBytes = ~BytesMarked(lowEnds, highEnds);
    uint64_t afterTaglineBytes = (taglineBytes << 1) | (state.InLine ? 1u : 0u);
    uint64_t dropped = ~taglineBytes & ~afterTaglineBytes;
    state.Count += static_cast<uint32_t>(__builtin_popcountll(taglineBytes & ~afterTaglineBytes));

    // Line ends become zero bytes; the dropped ones are left out.
    __m256i lowKept = _mm256_andnot_si256(lowEnds, low);
    __m256i highKept = _mm256_andnot_si256(highEnds, high);
    uint32_t out = state.Out;
    out = StoreLane(_mm256_castsi256_si128(lowKept), dropped & 0xFFFF, output, out);
    out = StoreLane(_mm256_extracti128_si256(lowKept, 1), (dropped >> 16) & 0xFFFF, output, out);
    out = StoreLane(_mm256_castsi256_si128(highKept), (dropped >> 32) & 0xFFFF, output, out);
    out = StoreLane(_mm256_extracti128_si256(highKept, 1), dropped >> 48, output, out);
    state.Out = out;
    state.InLine = (taglineBytes >> 63) != 0;
    return true;
}

// Splits whole blocks from the start of the input while a whole block
// remains; returns the number of bytes taken. The output never runs ahead of
// the input, so each lane stored whole at the output position stays within
// the output while the block's input remains.
JESTOMAT_BLOCK_INSTRUCTIONS uint32_t SplitBlocks(const char *input, uint32_t size, char *output, SplitState &state)
{
    SplitState local = state;
    uint32_t in = 0;
    for (; size - in >= kBlock; in += kBlock) {
        if (SplitBlock(input + in, output, local)) continue;
        for (uint32_t i = 0; i < kBlock; ++i) SplitByte(static_cast<unsigned char>(input[in + i]), output, local);
    }
    state = local;
    return in;
}

#endif

}  // namespace

SplitResult SplitTaglines(const char *input, uint32_t size, char *output)
{
    SplitState state;
    uint32_t in = 0;
#ifdef JESTOMAT_SPLIT_IN_BLOCKS
    if (ProcessorSplitsInBlocks()) in = SplitBlocks(input, size, output, state);
#endif
    for (; in < size; ++in) SplitByte(static_cast<unsigned char>(input[in]), output, state);
    if (state.InLine) output[state.Out++] = '\0';
    return {state.Out, state.Count};
}
