// The splitting pass by 16-byte runs. Its functions are compiled for SSE2 and
// popcnt; the pass calls it only on processors that have them.
#include "store/vectors/split_runs.h"

#ifdef JESTOMAT_X86_VECTORS
#define JESTOMAT_RUNS_INSTRUCTIONS JESTOMAT_INSTRUCTIONS("sse2,popcnt")
#include "store/vectors/split_runs_of.h"

namespace {

// Handed to SplitRunsOf as its vector type: Bytes holds the kSize bytes of one step. Every
// function here carries the target attribute, because an intrinsic is compiled only into a
// function built for its instruction set.
struct Sse2Vector {
    using Bytes = __m128i;
    static constexpr uint32_t kSize = 16;
    JESTOMAT_RUNS_INSTRUCTIONS static Bytes Load(const char *bytes)
    {
        // The unaligned load and store accept any address; the aligned forms would fault wherever
        // a run does not start on a multiple of 16.
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
    }
    JESTOMAT_RUNS_INSTRUCTIONS static void Store(char *to, Bytes v)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to), v);
    }
    JESTOMAT_RUNS_INSTRUCTIONS static Bytes Equal(Bytes v, char byte)
    {
        return _mm_cmpeq_epi8(v, _mm_set1_epi8(byte));
    }
    JESTOMAT_RUNS_INSTRUCTIONS static Bytes Or(Bytes a, Bytes b) { return _mm_or_si128(a, b); }
    JESTOMAT_RUNS_INSTRUCTIONS static Bytes AndNot(Bytes a, Bytes b)
    {
        // The first operand is the one inverted: the result is ~a & b, so the arguments cannot be
        // swapped.
        return _mm_andnot_si128(a, b);
    }
    JESTOMAT_RUNS_INSTRUCTIONS static uint32_t Mask(Bytes v)
    {
        // Bit i is the top bit of byte i, so matches found by Equal at bytes 0 and 3 give 0x0009;
        // bits 16 to 31 are zero.
        return static_cast<uint32_t>(_mm_movemask_epi8(v));
    }
};

}  // namespace

JESTOMAT_RUNS_INSTRUCTIONS uint32_t SplitRuns16(const char *input, uint32_t size, char *output,
                                                SplitState &state)
{
    return SplitRunsOf<Sse2Vector>(input, size, output, state);
}
#endif
