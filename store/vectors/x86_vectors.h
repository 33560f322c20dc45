// Whether this build can use x86 vector instructions: GCC or Clang targeting
// x86, which tell at run time what the processor has.
//
// The instruction set is chosen function by function, with
// JESTOMAT_INSTRUCTIONS on each function that uses it, never for a whole
// file by compile options: a file compiled for AVX2 would compile for AVX2
// also the inline functions of the headers it includes, and the linker may
// keep that copy for the whole program, where it would run on processors
// without AVX2. With the attribute only the functions that the run-time
// check guards carry the wider instructions, and both builds compile every
// file the same way.
#pragma once

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define JESTOMAT_X86_VECTORS 1
#include <immintrin.h>

// Compiles a function for the instruction sets named, as "avx2,popcnt".
#define JESTOMAT_INSTRUCTIONS(sets) __attribute__((target(sets)))
#endif
