// The splitting pass's rule for one byte, which every faster way of making
// the pass falls back on where its vectors do not fit.
#pragma once

#include <cstdint>

// Where the pass stands: bytes written, taglines counted, and whether the
// last byte taken belongs to a tagline.
struct SplitState {
    uint32_t Out = 0;
    uint32_t Count = 0;
    bool InLine = false;
};

inline bool IsLineEnd(unsigned char byte) { return byte == 0x0A || byte == 0x0D || byte == 0x1A; }

inline void SplitByte(unsigned char byte, char *output, SplitState &state)
{
    if (byte == 0x00) return;
    if (IsLineEnd(byte)) {
        if (state.InLine) output[state.Out++] = '\0';
        state.InLine = false;
        return;
    }
    if (!state.InLine) ++state.Count;
    state.InLine = true;
    output[state.Out++] = static_cast<char>(byte);
}
