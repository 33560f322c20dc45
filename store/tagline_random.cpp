#include "store/tagline_random.h"

#include <ctime>

uint32_t TaglineRandom::Draw()
{
    // Unsigned 32-bit arithmetic wraps, which is the modulo 2^32 step.
    state_ = state_ * 214013u + 2531011u;
    return (state_ >> 16) & 0x7FFFu;
}

uint32_t CalendarTimeSeed() { return static_cast<uint32_t>(time(nullptr)); }
