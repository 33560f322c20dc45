// Global memory: GlobalAlloc, GlobalLock, GlobalUnlock, GlobalReAlloc,
// GlobalHandle, GlobalSize, GlobalFree.
//
// A fixed block's handle is its address, as the API has it. A movable
// block's handle comes from the handle table, and is never the address of
// its bytes; the bytes stay put while the block is locked and may move when
// an unlocked block is reallocated. A movable block of 0 bytes has no bytes
// at all, so locking it gives no address, as Windows' discarded blocks do.
//
// Every block's bytes come zeroed (block_bytes.h says how that costs no
// writes for large blocks), so GMEM_ZEROINIT asks for nothing more when a
// block is made.
#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_map>

#include "platform/kernel/api.h"
#include "platform/kernel/block_bytes.h"
#include "platform/kernel/fault_points.h"
#include "platform/kernel/handle_table.h"

namespace {

struct Block {
    static constexpr HandleKind kHandleKind = HandleKind::GlobalMemory;
    BlockBytes storage;  // none for a movable block of 0 bytes
    SIZE_T size;         // what the caller asked for; the block grows in
                         // place up to the capacity of its storage
    unsigned locks;
    bool movable;
    HGLOBAL handle;  // a movable block's, from the handle table
};

// Every block with bytes, by the address of its bytes. Never destroyed: the
// store frees its block during exit processing, after main has returned.
std::unordered_map<const void *, Block *> &BlocksByBytes()
{
    static auto &blocks = *new std::unordered_map<const void *, Block *>;
    return blocks;
}

// The block of `handle`; null, with the last error set, for a handle that
// names no block.
Block *BlockOf(HGLOBAL handle)
{
    if (Block *movable = FindHandle<Block>(handle)) return movable;
    auto fixed = BlocksByBytes().find(handle);
    if (fixed != BlocksByBytes().end() && !fixed->second->movable) return fixed->second;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

char *BytesOf(const Block *block) { return block->storage.bytes; }

HGLOBAL HandleOf(const Block *block)
{
    return block->movable ? block->handle : static_cast<HGLOBAL>(BytesOf(block));
}

// Frees the block's bytes, if it has any.
void DropBytes(Block *block)
{
    if (BytesOf(block) == nullptr) return;
    BlocksByBytes().erase(BytesOf(block));
    FreeBytes(block->storage);
    block->storage = BlockBytes{};
}

// Records that the block's bytes now lie at `storage`.
void PlaceBytes(Block *block, const BlockBytes &storage)
{
    if (BytesOf(block) != nullptr) BlocksByBytes().erase(BytesOf(block));
    block->storage = storage;
    BlocksByBytes()[BytesOf(block)] = block;
}

// Gives `block` new, zeroed bytes for `size`, at least one so that a fixed
// block of 0 bytes still has an address. What fits of the old bytes is
// copied over, and the old bytes are freed.
bool GiveNewBytes(Block *block, SIZE_T size)
{
    BlockBytes fresh = NewZeroedBytes(size);
    if (fresh.bytes == nullptr) return false;
    SIZE_T kept = BytesOf(block) == nullptr ? 0 : std::min(block->size, size);
    if (kept != 0) std::memcpy(fresh.bytes, BytesOf(block), kept);
    DropBytes(block);
    PlaceBytes(block, fresh);
    return true;
}

// Resizes the bytes of a block that may move, without copying where the
// memory allows: a shrink stays in place, a growth may move.
bool ResizeMovableBytes(Block *block, SIZE_T size)
{
    if (BytesOf(block) == nullptr) return GiveNewBytes(block, size);
    BlockBytes resized = block->storage;
    if (!ResizeBytes(resized, size)) return false;
    PlaceBytes(block, resized);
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
    auto *block = new (std::nothrow) Block{BlockBytes{}, bytes, 0, movable, nullptr};
    if (block != nullptr && movable && (block->handle = AddHandle(block)) == nullptr) {
        delete block;
        block = nullptr;
    }
    bool withoutBytes = movable && bytes == 0;
    if (block != nullptr && !withoutBytes && !GiveNewBytes(block, bytes)) {
        if (movable) RemoveHandle<Block>(block->handle);
        delete block;
        block = nullptr;
    }
    if (block == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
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
    if (BytesOf(block) == nullptr) {
        SetLastError(ERROR_DISCARDED);
        return nullptr;
    }
    if (block->movable) ++block->locks;
    return BytesOf(block);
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
        return block->handle;
    }
    const SIZE_T before = block->size;
    // A block that may not move resizes only within the bytes it has.
    const bool resized = mustMove  ? GiveNewBytes(block, bytes)
                         : mayMove ? ResizeMovableBytes(block, bytes)
                                   : BytesOf(block) != nullptr && bytes <= block->storage.capacity;
    if (!resized) return FailReAlloc(ERROR_NOT_ENOUGH_MEMORY);
    block->size = bytes;
    // Bytes past the old size may hold what an earlier, larger size left.
    if (zeroGrowth && bytes > before) std::memset(BytesOf(block) + before, 0, bytes - before);
    return HandleOf(block);
}

HGLOBAL WINAPI GlobalHandle(LPCVOID memory)
{
    auto found = BlocksByBytes().find(memory);
    if (found == BlocksByBytes().end()) {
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
    if (block->movable) RemoveHandle<Block>(memory);
    DropBytes(block);
    delete block;
    return nullptr;
}
