// The splitting pass by 32-byte runs. Its functions are compiled for AVX2 and
// popcnt; the pass calls it only on processors that have them.
#include "store/vectors/split_runs.h"

#ifdef JESTOMAT_X86_VECTORS
// Defined ahead of the include because the templates there put this macro on their own functions.
#define JESTOMAT_RUNS_INSTRUCTIONS JESTOMAT_INSTRUCTIONS("avx2,popcnt")
#include "store/vectors/split_runs_of.h"

namespace {

struct Avx2Vector {
    using Bytes = __m256i;
    // With 100 bytes of input the pass takes blocks while more than 64 remain, so it stops after
    // 64 and leaves 36.
    static constexpr uint32_t kSize = 32;
    JESTOMAT_RUNS_INSTRUCTIONS static Bytes Load(const char *bytes)
    {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes));
    }
    JESTOMAT_RUNS_INSTRUCTIONS static void Store(char *to, Bytes v)
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(to), v);
    }
    JESTOMAT_RUNS_INSTRUCTIONS static Bytes Equal(Bytes v, char byte)
    {
        return _mm256_cmpeq_epi8(v, _mm256_set1_epi8(byte));
    }
    JESTOMAT_RUNS_INSTRUCTIONS static Bytes Or(Bytes a, Bytes b) { return _mm256_or_si256(a, b); }
    // The order matters: `a` is the one inverted, so a line-end mask passed first clears the line
    // ends and keeps the rest.
    JESTOMAT_RUNS_INSTRUCTIONS static Bytes AndNot(Bytes a, Bytes b)
    {
        return _mm256_andnot_si256(a, b);
    }
    // Bit 0 stands for the first byte in memory, so counting trailing zeros finds the earliest
    // dropped byte.
    JESTOMAT_RUNS_INSTRUCTIONS static uint32_t Mask(Bytes v)
    {
        return static_cast<uint32_t>(_mm256_movemask_epi8(v));
    }
};

}  // namespace

JESTOMAT_RUNS_INSTRUCTIONS uint32_t SplitRuns32(const char *input, uint32_t size, char *output,
                                                SplitState &state)
{
    return SplitRunsOf<Avx2Vector>(input, size, output, state);
}
#endif
