#include "store/vectors/count_zero_bytes.h"

#include <cstddef>

#include "store/vectors/x86_vectors.h"

namespace {

// Counts in runs of 240 bytes: within a run an 8-bit counter cannot
// overflow, so the compilers count 16 or 32 bytes at a time in byte-wide
// vector lanes and widen the sum only once a run. 240 is the largest whole
// number of 16-byte vectors below 256.
uint32_t CountPortably(const char *text, uint32_t size)
{
    constexpr ptrdiff_t kRun = 240;
    const char *const end = text + size;
    uint32_t zeros = 0;
    for (; end - text >= kRun; text += kRun) {
        uint8_t inRun = 0;
        for (ptrdiff_t i = 0; i < kRun; ++i) inRun += text[i] == '\0';
        zeros += inRun;
    }
    for (; text != end; ++text) zeros += *text == '\0';
    return zeros;
}

#ifdef JESTOMAT_X86_VECTORS

// Four independent byte-wide counters of 32 lanes each keep the loads of a
// 128-byte step from waiting on one another. A lane gains at most one per
// step, so 255 steps fill it without overflow; the lanes are then summed
// into 64-bit totals.
#define JESTOMAT_COUNT_INSTRUCTIONS JESTOMAT_INSTRUCTIONS("avx2")

constexpr uint32_t kStep = 128;
constexpr uint32_t kStepsPerRun = 255;

JESTOMAT_COUNT_INSTRUCTIONS __m256i ZeroLanesAdded(__m256i counter, const char *bytes)
{
    const __m256i vector = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes));
    // A zero byte compares to 0xFF, which is -1: subtracting it adds one.
    return _mm256_sub_epi8(counter, _mm256_cmpeq_epi8(vector, _mm256_setzero_si256()));
}

// Counts from the end of the text towards its start. A text just read from
// a file was written front to back, so its end is the part likeliest to be
// still in the nearer caches; counted first, it is used before the bytes
// fetched for the start push it out. The bytes short of a whole step lie at
// the start.
JESTOMAT_COUNT_INSTRUCTIONS uint32_t CountWithAvx2(const char *text, uint32_t size)
{
    const __m256i none = _mm256_setzero_si256();
    const char *step = text + size;
    uint64_t zeros = 0;
    for (uint32_t steps = size / kStep; steps != 0;) {
        const uint32_t run = steps < kStepsPerRun ? steps : kStepsPerRun;
        steps -= run;
        const char *const runStart = step - run * kStep;
        __m256i first = none, second = none, third = none, fourth = none;
        do {
            step -= kStep;
            first = ZeroLanesAdded(first, step);
            second = ZeroLanesAdded(second, step + 32);
            third = ZeroLanesAdded(third, step + 64);
            fourth = ZeroLanesAdded(fourth, step + 96);
        } while (step != runStart);
        // The sum of absolute differences from zero adds up each group of
        // eight lanes into a 64-bit lane.
        const __m256i sums = _mm256_add_epi64(
            _mm256_add_epi64(_mm256_sad_epu8(first, none), _mm256_sad_epu8(second, none)),
            _mm256_add_epi64(_mm256_sad_epu8(third, none), _mm256_sad_epu8(fourth, none)));
        uint64_t lanes[4];
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(lanes), sums);
        zeros += lanes[0] + lanes[1] + lanes[2] + lanes[3];
    }
    return static_cast<uint32_t>(zeros) + CountPortably(text, size % kStep);
}

#endif

}  // namespace

bool ProcessorCanCountBy(ZeroCountMethod method)
{
    switch (method) {
    case ZeroCountMethod::Avx2:
#ifdef JESTOMAT_X86_VECTORS
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    case ZeroCountMethod::Portable:
        return true;
    }
    return false;
}

uint32_t CountZeroBytesBy(ZeroCountMethod method, const char *text, uint32_t size)
{
#ifdef JESTOMAT_X86_VECTORS
    if (method == ZeroCountMethod::Avx2) return CountWithAvx2(text, size);
#endif
    return CountPortably(text, size);
}

uint32_t CountZeroBytes(const char *text, uint32_t size)
{
    static const ZeroCountMethod fastest = ProcessorCanCountBy(ZeroCountMethod::Avx2)
                                               ? ZeroCountMethod::Avx2
                                               : ZeroCountMethod::Portable;
    return CountZeroBytesBy(fastest, text, size);
}
