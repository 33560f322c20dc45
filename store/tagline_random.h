// The store's own pseudo-random generator. Which tagline a given second shows
// must not depend on the platform's rand(), so the store carries this linear
// congruential generator itself.
#pragma once

#include <cstdint>

class TaglineRandom {
public:
    explicit TaglineRandom(uint32_t seed) : state_(seed) {}

    // The next value, from 0 to 32767.
    uint32_t Draw();

private:
    uint32_t state_;
};

// The calendar time in whole seconds since 1970, modulo 2^32.
uint32_t CalendarTimeSeed();
