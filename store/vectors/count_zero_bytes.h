// Counting the zero bytes of a text: the load checks with it that a data
// file's text holds exactly one zero byte per tagline.
#pragma once

#include <cstdint>

// The number of zero bytes among the `size` bytes at `text`, counted the
// fastest way this processor can.
uint32_t CountZeroBytes(const char *text, uint32_t size);

// The ways of counting, fastest first. All give the same count.
enum class ZeroCountMethod {
    Avx2,      // 128 bytes at a time in four 32-byte vectors (AVX2)
    Portable,  // plain C++ that the compilers vectorise where they can
};

bool ProcessorCanCountBy(ZeroCountMethod method);

// CountZeroBytes by the given method, which the processor must have.
uint32_t CountZeroBytesBy(ZeroCountMethod method, const char *text, uint32_t size);
