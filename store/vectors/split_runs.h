// The splitting pass by runs between line ends, 16 or 32 bytes at a time, on
// x86 processors. Each takes whole blocks from the start of the input while
// a vector loaded anywhere from the block to one byte past it stays inside
// the input, which leaves at least one block and a byte to the byte rule.
// Blocks with a zero byte are left to the byte rule too. Each returns the
// number of bytes taken.
#pragma once

#include <cstdint>

#include "store/vectors/split_byte_rule.h"
#include "store/vectors/x86_vectors.h"

#ifdef JESTOMAT_X86_VECTORS

// With SSE2 and popcnt (x86 processors made since about 2008).
uint32_t SplitRuns16(const char *input, uint32_t size, char *output, SplitState &state);

// With AVX2 and popcnt (since about 2013).
uint32_t SplitRuns32(const char *input, uint32_t size, char *output, SplitState &state);
#endif
