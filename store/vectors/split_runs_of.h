// The splitting pass by runs, written once for any width of vector. A file
// that includes this defines JESTOMAT_RUNS_INSTRUCTIONS first, the
// instruction sets of its vector, and gives a Vector type with:
//   Bytes                        the vector type
//   kSize                        its width in bytes, 16 or 32
//   Load(bytes), Store(to, v)    unaligned load and store
//   Equal(v, byte)               0xFF in each byte of v that equals `byte`
//   Or(a, b), AndNot(a, b)       (a | b) and (~a & b)
//   Mask(v)                      the top bit of each byte, one bit per byte
#pragma once

#include <cstdint>

#include "store/vectors/split_byte_rule.h"

#ifndef JESTOMAT_RUNS_INSTRUCTIONS
#error "define JESTOMAT_RUNS_INSTRUCTIONS before including split_runs_of.h"
#endif

namespace {

// 0xFF in each byte that is a line end, 0 in the others.
template <typename Vector>
JESTOMAT_RUNS_INSTRUCTIONS typename Vector::Bytes LineEndsIn(typename Vector::Bytes bytes)
{
    return Vector::Or(Vector::Or(Vector::Equal(bytes, 0x0A), Vector::Equal(bytes, 0x0D)),
                      Vector::Equal(bytes, 0x1A));
}

// The vector at `bytes` with its line ends made zero bytes.
template <typename Vector>
JESTOMAT_RUNS_INSTRUCTIONS typename Vector::Bytes LineEndsZeroed(const char *bytes)
{
    const typename Vector::Bytes vector = Vector::Load(bytes);
    return Vector::AndNot(LineEndsIn<Vector>(vector), vector);
}

// Line ends become zero bytes, and the ones to drop are cut out by copying
// the pieces between them, with one bit per byte deciding for a whole block
// at once, as the byte rule would byte by byte.
template <typename Vector>
JESTOMAT_RUNS_INSTRUCTIONS uint32_t SplitRunsOf(const char *input, uint32_t size, char *output,
                                                SplitState &state)
{
    constexpr uint32_t kSize = Vector::kSize;
    constexpr uint32_t kAll = static_cast<uint32_t>((uint64_t{1} << kSize) - 1);
    SplitState local = state;
    uint32_t in = 0;
    for (; size - in > 2 * kSize; in += kSize) {
        const char *block = input + in;
        const typename Vector::Bytes bytes = Vector::Load(block);
        if (Vector::Mask(Vector::Equal(bytes, 0x00)) != 0) {
            for (uint32_t i = 0; i < kSize; ++i)
                SplitByte(static_cast<unsigned char>(block[i]), output, local);
            continue;
        }
        const typename Vector::Bytes lineEndBytes = LineEndsIn<Vector>(bytes);
        const uint32_t lineEnds = Vector::Mask(lineEndBytes);
        const uint32_t taglineBytes = ~lineEnds & kAll;
        const uint32_t afterTaglineBytes = ((taglineBytes << 1) | (local.InLine ? 1u : 0u)) & kAll;
        uint32_t dropped = lineEnds & ~afterTaglineBytes;
        local.Count += static_cast<uint32_t>(__builtin_popcount(taglineBytes & ~afterTaglineBytes));
        local.InLine = (taglineBytes >> (kSize - 1)) != 0;
        // Each piece is stored as a whole vector: the output never runs
        // ahead of the input, so the bytes past the piece land where later
        // bytes will be written. Most blocks drop at most one byte (the LF
        // of a CR LF), and those take two stores without a branch on the
        // text: the second one, past the end of the block when nothing is
        // dropped, is overwritten by the next block.
        const typename Vector::Bytes firstPiece = Vector::AndNot(lineEndBytes, bytes);
        const uint32_t firstDropped =
            static_cast<uint32_t>(__builtin_ctzll(uint64_t{dropped} | (uint64_t{1} << kSize)));
        Vector::Store(output + local.Out, firstPiece);
        if ((dropped & (dropped - 1)) == 0) {
            Vector::Store(output + local.Out + firstDropped,
                          LineEndsZeroed<Vector>(block + firstDropped + 1));
            local.Out += kSize - (dropped != 0 ? 1 : 0);
            continue;
        }
        uint32_t start = 0;
        typename Vector::Bytes piece = firstPiece;
        for (; dropped != 0; dropped &= dropped - 1) {
            const uint32_t end = static_cast<uint32_t>(__builtin_ctz(dropped));
            Vector::Store(output + local.Out, piece);
            local.Out += end - start;
            start = end + 1;
            piece = LineEndsZeroed<Vector>(block + start);
        }
        Vector::Store(output + local.Out, piece);
        local.Out += kSize - start;
    }
    state = local;
    return in;
}

}  // namespace
