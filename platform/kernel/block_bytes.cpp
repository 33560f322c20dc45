#include "platform/kernel/block_bytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

// The size of a transparent huge page on x86-64, and the size from which a
// block gets pages of its own: below it a block could hold no huge page.
constexpr size_t kHugePage = size_t{2} << 20;

size_t PageSize()
{
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

size_t RoundUp(size_t size, size_t unit) { return (size + unit - 1) / unit * unit; }

// The largest block: its length rounded up, with the slack of the alignment,
// must still be a size. Larger requests are refused before any allocator
// sees them.
constexpr size_t kLargestBlock = SIZE_MAX - 2 * kHugePage;

// Anonymous pages for `length` bytes (a multiple of the page size), starting
// on a huge-page boundary so that every whole 2 MiB of them can be one huge
// page. The system zeroes them as they are first touched. Where it has no
// transparent huge pages the advice fails and the pages stay small.
char *MapPages(size_t length)
{
    const size_t slack = kHugePage - PageSize();
    void *area =
        mmap(nullptr, length + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) return nullptr;
    auto start = reinterpret_cast<uintptr_t>(area);
    uintptr_t aligned = RoundUp(start, kHugePage);
    if (aligned != start) munmap(area, aligned - start);
    uintptr_t end = aligned + length;
    if (uintptr_t slackEnd = start + length + slack; slackEnd != end)
        munmap(reinterpret_cast<void *>(end), slackEnd - end);
    madvise(reinterpret_cast<void *>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<char *>(aligned);
}

bool ResizeMapped(BlockBytes &block, size_t size)
{
    const size_t length = RoundUp(size, PageSize());
    if (length <= block.capacity) {
        if (length < block.capacity) munmap(block.bytes + length, block.capacity - length);
    } else {
        // The kernel moves the pages themselves; nothing is copied.
        void *moved = mremap(block.bytes, block.capacity, length, MREMAP_MAYMOVE);
        if (moved == MAP_FAILED) return false;
        block.bytes = static_cast<char *>(moved);
    }
    block.capacity = length;
    return true;
}

bool ResizeOnHeap(BlockBytes &block, size_t size)
{
    if (size <= block.capacity) return true;
    void *grown = realloc(block.bytes, size);
    if (grown == nullptr) return false;
    block.bytes = static_cast<char *>(grown);
    block.capacity = size;
    return true;
}

}  // namespace

BlockBytes NewZeroedBytes(size_t size)
{
    BlockBytes block;
    if (size >= kHugePage) {
        if (size > kLargestBlock) return block;
        const size_t length = RoundUp(size, PageSize());
        block.bytes = MapPages(length);
        block.capacity = block.bytes == nullptr ? 0 : length;
        block.mapped = true;
        return block;
    }
    const size_t capacity = size == 0 ? 1 : size;
    block.bytes = static_cast<char *>(calloc(capacity, 1));
    block.capacity = block.bytes == nullptr ? 0 : capacity;
    return block;
}

bool ResizeBytes(BlockBytes &block, size_t size)
{
    if (size > kLargestBlock) return false;
    if (size == 0) size = 1;
    return block.mapped ? ResizeMapped(block, size) : ResizeOnHeap(block, size);
}

void FreeBytes(const BlockBytes &block)
{
    if (block.bytes == nullptr) return;
    if (block.mapped)
        munmap(block.bytes, block.capacity);
    else
        free(block.bytes);
}
