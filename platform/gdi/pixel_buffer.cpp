/*
 * Owns zeroed pixels taken from mmap or calloc, with a flag telling the destructor how to give
 * them back. Pointer, count and flag move and swap together, since munmap needs the count too. A
 * count of zero holds no memory.
 */
#include "platform/gdi/pixel_buffer.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Buffers this large are mapped, zeroed and populated by the system in one
// call; smaller ones come from the heap, mostly from pages already in use.
constexpr size_t kMappedBytes = 64 * 1024;

}  // namespace

PixelBuffer::PixelBuffer(size_t count) : count_(count)
{
    if (count == 0) return;
    // Beyond this count the byte size would wrap around and too little would be mapped.
    if (count > SIZE_MAX / sizeof(uint32_t)) throw std::bad_alloc();
    const size_t bytes = count * sizeof(uint32_t);
    if (bytes >= kMappedBytes) {
        void *mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (mapped != MAP_FAILED) {
            pixels_ = static_cast<uint32_t *>(mapped);
            mapped_ = true;
            return;
        }
    }
    // A large buffer whose mapping failed lands here too, with mapped_ still false.
    pixels_ = static_cast<uint32_t *>(calloc(count, sizeof(uint32_t)));
    if (pixels_ == nullptr) throw std::bad_alloc();
}

PixelBuffer::PixelBuffer(const PixelBuffer &other) : PixelBuffer(other.count_)
{
    if (count_ != 0) memcpy(pixels_, other.pixels_, count_ * sizeof(uint32_t));
}

PixelBuffer::PixelBuffer(PixelBuffer &&other) noexcept
    : pixels_(std::exchange(other.pixels_, nullptr)),
      count_(std::exchange(other.count_, 0)),
      mapped_(std::exchange(other.mapped_, false))
{
}

// The copy is made before the swap, so one that throws leaves this buffer unchanged; the old
// pixels go with `other`.
PixelBuffer &PixelBuffer::operator=(PixelBuffer other) noexcept
{
    std::swap(pixels_, other.pixels_);
    std::swap(count_, other.count_);
    std::swap(mapped_, other.mapped_);
    return *this;
}

PixelBuffer::~PixelBuffer()
{
    if (mapped_)
        munmap(pixels_, count_ * sizeof(uint32_t));
    else
        free(pixels_);
}
