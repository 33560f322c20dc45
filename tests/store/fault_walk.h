// Walks every call of one kind that an operation makes: the first attempt
// fails (or cuts short) the operation's first such call, the next attempt its
// second, and so on, until an attempt makes fewer calls than the one armed,
// which is then the attempt that ran without a fault.
//
//     FaultWalk walk(fault::Call::ReadFile);
//     while (walk.Next()) {
//         ...prepare...
//         walk.Arm();
//         ...run the operation, then check it against walk.Hit()...
//     }
//     EXPECT_GT(walk.FaultsInjected(), 0u);
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "platform/kernel/fault_injection.h"
#include "tests/store/store_fixture.h"

// One kind of fault to walk, as a row of a test table.
struct FaultCase {
    const char *name;
    fault::Call call;
    std::optional<uint32_t> shortenTo;  // set: cut the call short instead of failing it
};

inline void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.name; }

class FaultWalk {
public:
    // With `shortenTo`, the call transfers at most that many bytes instead of
    // failing.
    explicit FaultWalk(fault::Call call, std::optional<uint32_t> shortenTo = std::nullopt)
        : call_(call), shortenTo_(shortenTo)
    {
    }
    explicit FaultWalk(const FaultCase &fault) : FaultWalk(fault.call, fault.shortenTo) {}
    ~FaultWalk() { fault::Reset(); }

    // Starts the next attempt; false once the previous one ran unfaulted.
    bool Next()
    {
        if (armedCall_ != 0 && !Hit()) return false;
        ++armedCall_;
        fault::Reset();
        return true;
    }

    // Arms the fault for the operation that follows.
    void Arm()
    {
        callsBefore_ = fault::CallsMade(call_);
        if (shortenTo_) {
            fault::ShortenNth(call_, armedCall_, *shortenTo_);
        } else {
            fault::FailNth(call_, armedCall_);
        }
    }

    // Whether the armed call was reached since Arm.
    bool Hit() const { return fault::CallsMade(call_) >= callsBefore_ + armedCall_; }

    // Which call of the operation is armed: 1 for its first.
    unsigned ArmedCall() const { return armedCall_; }

    // Once the walk has ended: how many attempts ran with their fault hit.
    unsigned FaultsInjected() const { return armedCall_ - 1; }

private:
    fault::Call call_;
    std::optional<uint32_t> shortenTo_;
    unsigned armedCall_ = 0;
    unsigned callsBefore_ = 0;
};

// The store's fixture for tests that arm faults: none outlives its test.
class StoreFaultTest : public StoreTest {
protected:
    void TearDown() override
    {
        fault::Reset();
        StoreTest::TearDown();
    }
};
