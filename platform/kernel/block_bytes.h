// Where the bytes of global memory blocks come from. Small blocks live on the
// C heap. Large ones are pages mapped straight from the system: they come
// zeroed without a byte being written, go back to the system when freed or
// shrunk, and, where the system offers transparent huge pages, are backed by
// them, so that filling a large block takes few page faults.
//
// calloc and realloc rather than malloc: test programs count and fail the
// program's own malloc calls, and the layer's blocks are not among them.
#pragma once

#include <cstddef>

struct BlockBytes {
    char *bytes = nullptr;  // null when none could be had
    size_t capacity = 0;    // bytes usable at `bytes`
    bool mapped = false;    // pages of their own rather than heap memory
};

// New bytes for `size` (at least one byte), all zero.
BlockBytes NewZeroedBytes(size_t size);

// Makes `block` hold `size` bytes (at least one), keeping what fits of its
// content. A shrink stays where it is, and a mapped block gives back the
// pages it no longer needs; a growth may move the bytes. False, with `block`
// unchanged, when no memory is left.
bool ResizeBytes(BlockBytes &block, size_t size);

void FreeBytes(const BlockBytes &block);
