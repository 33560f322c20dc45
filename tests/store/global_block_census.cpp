// Counts blocks by wrapping GlobalAlloc and GlobalFree at link time
// (-Wl,--wrap with the functions' C++ symbol names, see CMakeLists.txt).
#include "tests/store/global_block_census.h"

#include "platform/win32.h"

static unsigned blocksHeld;

extern "C" HGLOBAL __real__Z11GlobalAllocjm(UINT flags, SIZE_T bytes);
extern "C" HGLOBAL __real__Z10GlobalFreePv(HGLOBAL memory);

extern "C" HGLOBAL __wrap__Z11GlobalAllocjm(UINT flags, SIZE_T bytes)
{
    HGLOBAL block = __real__Z11GlobalAllocjm(flags, bytes);
    if (block != nullptr) ++blocksHeld;
    return block;
}

extern "C" HGLOBAL __wrap__Z10GlobalFreePv(HGLOBAL memory)
{
    HGLOBAL left = __real__Z10GlobalFreePv(memory);
    if (memory != nullptr && left == nullptr) --blocksHeld;
    return left;
}

unsigned GlobalBlocksHeld() { return blocksHeld; }
