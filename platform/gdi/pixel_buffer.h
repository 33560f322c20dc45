// The pixels of a surface, zeroed when made. A large buffer comes straight
// from the system with its pages already in place: touched one page fault
// at a time, the 120 KB of a window's surface cost its first paint twice
// as long.
#pragma once

#include <cstddef>
#include <cstdint>

class PixelBuffer {
public:
    PixelBuffer() = default;
    // `count` zero pixels; throws std::bad_alloc when there is no room.
    explicit PixelBuffer(size_t count);
    PixelBuffer(const PixelBuffer &other);
    PixelBuffer(PixelBuffer &&other) noexcept;
    PixelBuffer &operator=(PixelBuffer other) noexcept;
    ~PixelBuffer();

    uint32_t *data() { return pixels_; }
    const uint32_t *data() const { return pixels_; }
    size_t size() const { return count_; }
    uint32_t &operator[](size_t i) { return pixels_[i]; }
    const uint32_t &operator[](size_t i) const { return pixels_[i]; }
    uint32_t *begin() { return pixels_; }
    uint32_t *end() { return pixels_ + count_; }
    const uint32_t *begin() const { return pixels_; }
    const uint32_t *end() const { return pixels_ + count_; }

private:
    uint32_t *pixels_ = nullptr;
    size_t count_ = 0;
    bool mapped_ = false;  // from mmap rather than the heap
};
