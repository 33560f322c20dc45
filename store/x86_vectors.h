// Whether this build can use x86 vector instructions: GCC or Clang targeting
// x86, which compile code for a chosen instruction set by function or by
// file and tell at run time what the processor has.
#pragma once

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define JESTOMAT_X86_VECTORS 1
#include <immintrin.h>
#endif
