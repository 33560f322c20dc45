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

// On x86 processors with SSE2 and popcnt (those made since about 2008) the
// pass takes 16 bytes at a time and decides for all of them at once, as the
// 64-byte blocks below do, with one bit per byte: line ends become zero
// bytes, and the ones to drop are cut out by copying the pieces between them.
#define JESTOMAT_RUN_INSTRUCTIONS __attribute__((target("sse2,popcnt")))

constexpr uint32_t kVector = 16;

// 0xFF in each byte that is a line end, 0 in the others.
JESTOMAT_RUN_INSTRUCTIONS __m128i LineEndsIn(__m128i bytes)
{
    const __m128i lineFeeds = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x0A));
    const __m128i carriageReturns = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x0D));
    const __m128i endMarks = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x1A));
    return _mm_or_si128(_mm_or_si128(lineFeeds, carriageReturns), endMarks);
}

// The 16 bytes at `bytes` with their line ends made zero bytes.
JESTOMAT_RUN_INSTRUCTIONS __m128i LineEndsZeroed(const char *bytes)
{
    __m128i vector = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
    return _mm_andnot_si128(LineEndsIn(vector), vector);
}

// Takes whole 16-byte blocks from the start of the input while a vector
// loaded anywhere from the block to one byte past it stays inside the input,
// which leaves at least 17 bytes to the byte rule. Blocks with a zero byte
// are left to the byte rule too. Returns the number of bytes taken.
JESTOMAT_RUN_INSTRUCTIONS uint32_t SplitRuns(const char *input, uint32_t size, char *output, SplitState &state)
{
    SplitState local = state;
    uint32_t in = 0;
    for (; size - in > 2 * kVector; in += kVector) {
        const char *block = input + in;
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(block));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())) != 0) {
            for (uint32_t i = 0; i < kVector; ++i) SplitByte(static_cast<unsigned char>(block[i]), output, local);
            continue;
        }
        const __m128i lineEndBytes = LineEndsIn(bytes);
        const uint32_t lineEnds = static_cast<uint32_t>(_mm_movemask_epi8(lineEndBytes));
        const uint32_t taglineBytes = ~lineEnds & 0xFFFF;
        const uint32_t afterTaglineBytes = ((taglineBytes << 1) | (local.InLine ? 1u : 0u)) & 0xFFFF;
        uint32_t dropped = lineEnds & ~afterTaglineBytes;
        local.Count += static_cast<uint32_t>(__builtin_popcount(taglineBytes & ~afterTaglineBytes));
        local.InLine = (taglineBytes >> 15) != 0;
        // Each piece is stored as a whole vector: the output never runs
        // ahead of the input, so the bytes past the piece land where later
        // bytes will be written. Most blocks drop at most one byte (the LF
        // of a CR LF), and those take two stores without a branch on the
        // text: the second one, past the end of the block when nothing is
        // dropped, is overwritten by the next block.
        const __m128i firstPiece = _mm_andnot_si128(lineEndBytes, bytes);
        const uint32_t firstDropped = static_cast<uint32_t>(__builtin_ctz(dropped | (1u << kVector)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(output + local.Out), firstPiece);
        if ((dropped & (dropped - 1)) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(output + local.Out + firstDropped),
                             LineEndsZeroed(block + firstDropped + 1));
            local.Out += kVector - (dropped != 0 ? 1 : 0);
            continue;
        }
        uint32_t start = 0;
        __m128i piece = firstPiece;
        for (; dropped != 0; dropped &= dropped - 1) {
            const uint32_t end = static_cast<uint32_t>(__builtin_ctz(dropped));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(output + local.Out), piece);
            local.Out += end - start;
            start = end + 1;
            piece = LineEndsZeroed(block + start);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(output + local.Out), piece);
        local.Out += kVector - start;
    }
    state = local;
    return in;
}

// On processors that can compress the bytes of a vector by a mask (AVX-512
// VBMI2), the pass takes 64 bytes at a time and decides for all of them at
// once, without a branch that depends on the text.
#define JESTOMAT_BLOCK_INSTRUCTIONS __attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt")))

constexpr uint32_t kBlock = 64;
constexpr uint32_t kPrefetchDistance = 32 * kBlock;

bool ProcessorSplitsInBlocks()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("popcnt");
}

// The byte rule restated for a whole block, one bit per byte: a line end
// after a tagline byte becomes its zero, a line end after a line end (or at
// the start) is dropped, a tagline byte after a line end starts a tagline.
// Blocks with a zero byte are left to the byte rule. Returns the number of
// bytes taken: all whole blocks from the start of the input.
JESTOMAT_BLOCK_INSTRUCTIONS uint32_t SplitBlocks(const char *input, uint32_t size, char *output, SplitState &state)
{
    SplitState local = state;
    uint32_t in = 0;
    for (; size - in >= kBlock; in += kBlock) {
        // Asking for the input well ahead keeps the pass from waiting on
        // memory; a prefetch past the end of the input does no harm.
        _mm_prefetch(input + in + kPrefetchDistance, _MM_HINT_T0);
        __m512i bytes = _mm512_loadu_si512(input + in);
        if (_mm512_test_epi8_mask(bytes, bytes) != ~uint64_t{0}) {
            for (uint32_t i = 0; i < kBlock; ++i) SplitByte(static_cast<unsigned char>(input[in + i]), output, local);
            continue;
        }
        uint64_t lineEnds = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(0x0A)) |
                            _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(0x0D)) |
                            _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(0x1A));
        uint64_t taglineBytes = ~lineEnds;
        uint64_t afterTaglineBytes = (taglineBytes << 1) | (local.InLine ? 1u : 0u);
        uint64_t dropped = ~taglineBytes & ~afterTaglineBytes;
        local.Count += static_cast<uint32_t>(__builtin_popcountll(taglineBytes & ~afterTaglineBytes));
        // Line ends become zero bytes, then the dropped ones are squeezed out.
        // The block is stored whole: the output never runs ahead of the
        // input, so it fits, and its bytes past the new position mean nothing.
        __m512i kept = _mm512_maskz_compress_epi8(~dropped, _mm512_maskz_mov_epi8(taglineBytes, bytes));
        _mm512_storeu_si512(output + local.Out, kept);
        local.Out += kBlock - static_cast<uint32_t>(__builtin_popcountll(dropped));
        local.InLine = (taglineBytes >> 63) != 0;
    }
    state = local;
    return in;
}

#endif

}  // namespace

bool ProcessorCanSplitBy(SplitMethod method)
{
    switch (method) {
#ifdef JESTOMAT_SPLIT_IN_BLOCKS
    case SplitMethod::Blocks64:
        return ProcessorSplitsInBlocks();
    case SplitMethod::Runs16:
        return __builtin_cpu_supports("sse2") && __builtin_cpu_supports("popcnt");
#else
    case SplitMethod::Blocks64:
    case SplitMethod::Runs16:
        return false;
#endif
    case SplitMethod::Bytes:
        return true;
    }
    return false;
}

SplitResult SplitTaglinesBy(SplitMethod method, const char *input, uint32_t size, char *output)
{
    SplitState state;
    uint32_t in = 0;
#ifdef JESTOMAT_SPLIT_IN_BLOCKS
    if (method == SplitMethod::Blocks64) in = SplitBlocks(input, size, output, state);
    if (method == SplitMethod::Runs16) in = SplitRuns(input, size, output, state);
#endif
    for (; in < size; ++in) SplitByte(static_cast<unsigned char>(input[in]), output, state);
    if (state.InLine) output[state.Out++] = '\0';
    return {state.Out, state.Count};
}

SplitResult SplitTaglines(const char *input, uint32_t size, char *output)
{
    static const SplitMethod fastest = ProcessorCanSplitBy(SplitMethod::Blocks64) ? SplitMethod::Blocks64
                                       : ProcessorCanSplitBy(SplitMethod::Runs16) ? SplitMethod::Runs16
                                                                                  : SplitMethod::Bytes;
    return SplitTaglinesBy(fastest, input, size, output);
}
