#include "store/vectors/split_taglines.h"

#include "store/vectors/split_byte_rule.h"
#include "store/vectors/split_runs.h"
#include "store/vectors/x86_vectors.h"

namespace {

#ifdef JESTOMAT_X86_VECTORS

// On processors that can compress the bytes of a vector by a mask (AVX-512
// VBMI2), the pass takes 64 bytes at a time and decides for all of them at
// once, without a branch that depends on the text.
#define JESTOMAT_BLOCK_INSTRUCTIONS JESTOMAT_INSTRUCTIONS("avx512f,avx512bw,avx512vbmi2,popcnt")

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
JESTOMAT_BLOCK_INSTRUCTIONS uint32_t SplitBlocks(const char *input, uint32_t size, char *output,
                                                 SplitState &state)
{
    SplitState local = state;
    uint32_t in = 0;
    for (; size - in >= kBlock; in += kBlock) {
        // Asking for the input well ahead keeps the pass from waiting on
        // memory; a prefetch past the end of the input does no harm.
        _mm_prefetch(input + in + kPrefetchDistance, _MM_HINT_T0);
        __m512i bytes = _mm512_loadu_si512(input + in);
        if (_mm512_test_epi8_mask(bytes, bytes) != ~uint64_t{0}) {
            for (uint32_t i = 0; i < kBlock; ++i)
                SplitByte(static_cast<unsigned char>(input[in + i]), output, local);
            continue;
        }
        uint64_t lineEnds = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(0x0A)) |
                            _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(0x0D)) |
                            _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(0x1A));
        uint64_t taglineBytes = ~lineEnds;
        uint64_t afterTaglineBytes = (taglineBytes << 1) | (local.InLine ? 1u : 0u);
        uint64_t dropped = ~taglineBytes & ~afterTaglineBytes;
        local.Count +=
            static_cast<uint32_t>(__builtin_popcountll(taglineBytes & ~afterTaglineBytes));
        // Line ends become zero bytes, then the dropped ones are squeezed out.
        // The block is stored whole: the output never runs ahead of the
        // input, so it fits, and its bytes past the new position mean nothing.
        __m512i kept =
            _mm512_maskz_compress_epi8(~dropped, _mm512_maskz_mov_epi8(taglineBytes, bytes));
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
#ifdef JESTOMAT_X86_VECTORS
    case SplitMethod::Blocks64:
        return ProcessorSplitsInBlocks();
    case SplitMethod::Runs32:
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    case SplitMethod::Runs16:
        return __builtin_cpu_supports("sse2") && __builtin_cpu_supports("popcnt");
#else
    case SplitMethod::Blocks64:
    case SplitMethod::Runs32:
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
#ifdef JESTOMAT_X86_VECTORS
    if (method == SplitMethod::Blocks64) in = SplitBlocks(input, size, output, state);
    if (method == SplitMethod::Runs32) in = SplitRuns32(input, size, output, state);
    if (method == SplitMethod::Runs16) in = SplitRuns16(input, size, output, state);
#endif
    for (; in < size; ++in) SplitByte(static_cast<unsigned char>(input[in]), output, state);
    if (state.InLine) output[state.Out++] = '\0';
    return {state.Out, state.Count};
}

SplitResult SplitTaglines(const char *input, uint32_t size, char *output)
{
    static const SplitMethod fastest =
        ProcessorCanSplitBy(SplitMethod::Blocks64) ? SplitMethod::Blocks64
        : ProcessorCanSplitBy(SplitMethod::Runs32) ? SplitMethod::Runs32
        : ProcessorCanSplitBy(SplitMethod::Runs16) ? SplitMethod::Runs16
                                                   : SplitMethod::Bytes;
    return SplitTaglinesBy(fastest, input, size, output);
}
