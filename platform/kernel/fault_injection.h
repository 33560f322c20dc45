// Test-only hooks of the Linux layer: make a chosen call fail or come up
// short, so that every failure path of the code above can be walked.
// Nothing here is armed unless a test arms it.
#pragma once

#include <cstdint>

namespace fault {

enum class Call {
    GlobalAlloc,
    GlobalReAlloc,
    GlobalLock,
    Malloc,  // counted only in test programs linked with the malloc wrapper
    ReadFile,
    WriteFile,
};

// The n-th call of that kind from now on (1 = the next one) fails. Each kind
// holds one armed failure: arming it again replaces the earlier one, and
// n = 0 disarms it.
void FailNth(Call call, unsigned n);

// The n-th ReadFile or WriteFile from now on transfers at most `bytes` bytes
// and reports success with the shorter count, as a full disk or a truncated
// file does. One per kind, like FailNth.
void ShortenNth(Call call, unsigned n, uint32_t bytes);

// How many calls of that kind were made since the last Reset.
unsigned CallsMade(Call call);

// When on, every GlobalReAlloc of an unlocked movable block moves it.
void MoveOnEveryReAlloc(bool on);

// Disarms everything and zeroes the counters.
void Reset();

}  // namespace fault
