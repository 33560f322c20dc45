// Movable global memory blocks as the store holds them: allocated
// zero-filled, locked at once, and afterwards known by their locked address
// alone.
#pragma once

#include "platform/win32.h"

// A new zero-filled movable block of `size` bytes, locked; null when it
// cannot be allocated or locked, and then nothing is left allocated. A
// block of 0 bytes cannot be locked, so a `size` of 0 gives null.
char *AllocateLockedBlock(SIZE_T size);

// Unlocks and frees the locked block at `address`, found from it.
void FreeLockedBlock(void *address);
