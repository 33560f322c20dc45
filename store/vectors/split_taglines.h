// The one pass that turns the bytes of a plain-text file into taglines: each
// run of tagline bytes is copied and ended with a zero byte; the line-end
// bytes LF, CR and Ctrl-Z end a tagline or, between taglines, leave no trace;
// zero bytes are dropped without changing anything, so that the result holds
// exactly one zero byte per tagline, at its end.
#pragma once

#include <cstdint>

struct SplitResult {
    uint32_t Written;  // bytes written to the output
    uint32_t Count;    // taglines found
};

// Splits `size` bytes of `input` into `output`, which has room for size + 1
// bytes (one more than the input, for the zero byte after a last line that
// has no line end), the fastest way this processor can.
SplitResult SplitTaglines(const char *input, uint32_t size, char *output);

// The ways of making the pass, fastest first. All give the same taglines;
// past the bytes written they may leave different bytes in the output.
enum class SplitMethod {
    Blocks64,  // 64 bytes at a time, squeezed by a byte compress (AVX-512 VBMI2)
    Runs32,    // 32 bytes at a time, runs between line ends copied whole (AVX2)
    Runs16,    // the same 16 bytes at a time (SSE2)
    Bytes,     // the byte rule alone, on every processor
};

bool ProcessorCanSplitBy(SplitMethod method);

// SplitTaglines by the given method, which the processor must have.
SplitResult SplitTaglinesBy(SplitMethod method, const char *input, uint32_t size, char *output);
