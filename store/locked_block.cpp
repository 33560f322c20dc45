/*
 * Allocates and frees movable blocks; GlobalHandle recovers from the address the handle that
 * allocation discards.
 */
#include "store/locked_block.h"

char *AllocateLockedBlock(SIZE_T size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (block == nullptr) return nullptr;
    char *address = static_cast<char *>(GlobalLock(block));
    if (address == nullptr) GlobalFree(block);
    return address;
}

void FreeLockedBlock(void *address)
{
    HGLOBAL block = GlobalHandle(address);
    // Undoes the one GlobalLock a block carries.
    GlobalUnlock(block);
    GlobalFree(block);
}
