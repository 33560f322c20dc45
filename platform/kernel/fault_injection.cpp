// Counters and armed faults for each kind of injectable call. Plain data with
// constant initialisation: the malloc wrapper consults it from the first
// allocation of the process on, before any constructor has run.
#include "platform/kernel/fault_points.h"

namespace fault {
namespace {

// WriteFile is the last kind of Call.
constexpr unsigned kCallKinds = static_cast<unsigned>(Call::WriteFile) + 1;

struct Counter {
    unsigned made;       // calls since the last Reset
    unsigned failAt;     // the call number that fails; 0 = none armed
    unsigned shortenAt;  // the call number that is cut short; 0 = none armed
    uint32_t shortenLimit;
};

Counter counters[kCallKinds];
bool moveOnEveryReAlloc;

Counter &CounterOf(Call call) { return counters[static_cast<unsigned>(call)]; }

}  // namespace

void FailNth(Call call, unsigned n)
{
    Counter &counter = CounterOf(call);
    counter.failAt = n == 0 ? 0 : counter.made + n;
}

void ShortenNth(Call call, unsigned n, uint32_t bytes)
{
    Counter &counter = CounterOf(call);
    counter.shortenAt = n == 0 ? 0 : counter.made + n;
    counter.shortenLimit = bytes;
}

unsigned CallsMade(Call call) { return CounterOf(call).made; }

void MoveOnEveryReAlloc(bool on) { moveOnEveryReAlloc = on; }

void Reset()
{
    for (Counter &counter : counters) counter = Counter{};
    moveOnEveryReAlloc = false;
}

Arrival Arrive(Call call)
{
    Counter &counter = CounterOf(call);
    unsigned number = ++counter.made;
    Arrival arrival{};
    if (number == counter.failAt) {
        counter.failAt = 0;
        arrival.fail = true;
    }
    if (number == counter.shortenAt) {
        counter.shortenAt = 0;
        arrival.shorten = true;
        arrival.limit = counter.shortenLimit;
    }
    return arrival;
}

bool MovesOnEveryReAlloc() { return moveOnEveryReAlloc; }

}  // namespace fault
