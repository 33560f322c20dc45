// Global memory: GlobalAlloc, GlobalLock, GlobalUnlock, GlobalReAlloc,
// GlobalHandle, GlobalSize, GlobalFree.
//
// A fixed block's handle is its address. A movable block's handle is the
// address of its Block record, never the address of its bytes; the bytes
// stay put while the block is locked and may move when an unlocked block is
// reallocated. A movable block of 0 bytes has no bytes at all, so locking it
// gives no address, as Windows' discarded blocks do.
//
// The bytes come from operator new rather than malloc, so that the program's
// own malloc calls are the only ones a test's malloc faults count.
#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>
#include <unordered_set>

#include "platform/kernel/api.h"
#include "platform/kernel/fault_points.h"

namespace {

struct Block {
    char *bytes;      // null for a movable block of 0 bytes
    SIZE_T size;      // what the caller asked for
    SIZE_T capacity;  // what `bytes` holds; a block grows in place up to it
    unsigned locks;
    bool movable;
};

struct Tables {
    std::unordered_set<Block *> movable;               // by handle
    std::unordered_map<const void *, Block *> byBytes;  // every block with bytes
};

// Never destroyed: the store frees its block during exit processing, after
// main has returned.
Tables &Blocks()
{
    static auto &tables = *new Tables;
    return tables;
}

// The block of `handle`; null, with the last error set, for a handle that
// names no block.
Block *BlockOf(HGLOBAL handle)
{
    Tables &tables = Blocks();
    auto *record = static_cast<Block *>(handle);
    if (tables.movable.count(record) != 0) return record;
    auto fixed = tables.byBytes.find(handle);
    if (fixed != tables.byBytes.end() && !fixed->second->movable) return fixed->second;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

HGLOBAL HandleOf(Block *block) { return block->movable ? block : static_cast<HGLOBAL>(block->bytes); }

// Frees the block's bytes, if it has any.
void DropBytes(Block *block)
{
    if (block->bytes == nullptr) return;
    Blocks().byBytes.erase(block->bytes);
    delete[] block->bytes;
    block->bytes = nullptr;
    block->capacity = 0;
}

// Gives `block` new bytes for `size`, at least one so that a fixed block of
// 0 bytes still has an address. What fits of the old bytes is kept, and the
// old bytes are freed; the rest is zeroed when asked.
bool GiveBytes(Block *block, SIZE_T size, bool zeroed)
{
    SIZE_T capacity = size == 0 ? 1 : size;
    char *bytes = zeroed ? new (std::nothrow) char[capacity]() : new (std::nothrow) char[capacity];
    if (bytes == nullptr) return false;
    SIZE_T kept = block->bytes == nullptr ? 0 : std::min(block->size, size);
    if (kept != 0) std::memcpy(bytes, block->bytes, kept);
    DropBytes(block);
    block->bytes = bytes;
    block->capacity = capacity;
    block->size = size;
    Blocks().byBytes[bytes] = block;
    return true;
}

HGLOBAL FailReAlloc(DWORD error)
{
    SetLastError(error);
    return nullptr;
}

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes)
{
    if (fault::Arrive(fault::Call::GlobalAlloc).fail) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    bool movable = (flags & GMEM_MOVEABLE) != 0;
    auto *block = new (std::nothrow) Block{nullptr, bytes, 0, 0, movable};
    bool withoutBytes = movable && bytes == 0;
    if (block != nullptr && !withoutBytes && !GiveBytes(block, bytes, (flags & GMEM_ZEROINIT) != 0)) {
        delete block;
        block = nullptr;
    }
    if (block == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (movable) Blocks().movable.insert(block);
    return HandleOf(block);
}

LPVOID WINAPI GlobalLock(HGLOBAL memory)
{
    bool injected = fault::Arrive(fault::Call::GlobalLock).fail;
    Block *block = BlockOf(memory);
    if (block == nullptr) return nullptr;
    if (injected) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (block->bytes == nullptr) {
        SetLastError(ERROR_DISCARDED);
        return nullptr;
    }
    if (block->movable) ++block->locks;
    return block->bytes;
}

BOOL WINAPI GlobalUnlock(HGLOBAL memory)
{
    Block *block = BlockOf(memory);
    if (block == nullptr) return FALSE;
    if (block->locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--block->locks != 0) return TRUE;
    SetLastError(NO_ERROR);
    return FALSE;
}

HGLOBAL WINAPI GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags)
{
    bool injected = fault::Arrive(fault::Call::GlobalReAlloc).fail;
    Block *block = BlockOf(memory);
    if (block == nullptr) return nullptr;
    if (injected) return FailReAlloc(ERROR_NOT_ENOUGH_MEMORY);
    bool zeroGrowth = (flags & GMEM_ZEROINIT) != 0;

    // An unlocked movable block may move; with the test setting on, it does.
    bool mayMove = block->movable ? block->locks == 0 : (flags & GMEM_MOVEABLE) != 0;
    bool mustMove = block->movable && mayMove && fault::MovesOnEveryReAlloc();

    if (block->movable && mayMove && bytes == 0) {
        // Shrinking an unlocked movable block to nothing leaves it without bytes.
        DropBytes(block);
        block->size = 0;
        return block;
    }
    if (block->bytes != nullptr && bytes <= block->capacity && !mustMove) {
        if (zeroGrowth && bytes > block->size)
            std::memset(block->bytes + block->size, 0, bytes - block->size);
        block->size = bytes;
        return HandleOf(block);
    }
    if (!mayMove || !GiveBytes(block, bytes, zeroGrowth)) return FailReAlloc(ERROR_NOT_ENOUGH_MEMORY);
    return HandleOf(block);
}

HGLOBAL WINAPI GlobalHandle(LPCVOID memory)
{
    Tables &tables = Blocks();
    auto found = tables.byBytes.find(memory);
    if (found == tables.byBytes.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return HandleOf(found->second);
}

SIZE_T WINAPI GlobalSize(HGLOBAL memory)
{
    Block *block = BlockOf(memory);
    if (block == nullptr) return 0;
    return block->size;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL memory)
{
    Block *block = BlockOf(memory);
    if (block == nullptr) return memory;
    if (block->movable) Blocks().movable.erase(block);
    DropBytes(block);
    delete block;
    return nullptr;
}
