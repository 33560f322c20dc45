// The layer's side of fault injection: each call that a test may fail or cut
// short reports here as it starts and learns what to do.
#pragma once

#include <cstdint>

#include "platform/kernel/fault_injection.h"

namespace fault {

struct Arrival {
    bool fail;     // the call is to fail as the real call fails
    bool shorten;  // the transfer is to stop after `limit` bytes
    uint32_t limit;
};

// Counts the call and tells whether it is one that a test armed. Never
// allocates, so the malloc wrapper may call it.
Arrival Arrive(Call call);

// Whether every reallocation of an unlocked movable block is to move it.
bool MovesOnEveryReAlloc();

}  // namespace fault
