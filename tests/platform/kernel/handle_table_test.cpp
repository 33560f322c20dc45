// The handle table: generations that keep a closed handle dead when its slot
// is used again, the delay before a slot is used again, kinds, values that
// were never given, the last slot and the last generation.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/kernel/handle_table.h"

namespace {

// Checks how the table turns an object into a handle value and back. Add takes a slot and gives a
// value whose low 18 bits the tests compare as the slot, with the generation above them; Find and
// Remove accept it only with the same kind and while it is open. Each test builds its own table,
// some with a small slot limit or reuse delay to force the case quickly. The objects only lend
// their addresses, and their content is not read.
int objects[4];

uintptr_t ValueOf(const void *handle) { return reinterpret_cast<uintptr_t>(handle); }

TEST(HandleTable, GivesValuesThatFitA32BitHandleAndAreNoneOfTheSpecialOnes)
{
    HandleTable table;
    std::set<uintptr_t> seen;
    // Every second handle is closed, so live and freed slots mix. Closed values stay in the set,
    // so a slot used again has to give a new value.
    for (int i = 0; i < 3000; ++i) {
        void *handle = table.Add(HandleKind::File, &objects[0]);
        ASSERT_NE(handle, nullptr);
        const uintptr_t value = ValueOf(handle);
        EXPECT_LE(value, UINT32_MAX);
        // 0x40000 is 1 << 18, the smallest value with a bit set above the slot bits.
        EXPECT_GE(value, 0x40000u) << "above MAKEINTRESOURCE numbers and the desktop's handle";
        EXPECT_EQ(value % 4, 0u);
        EXPECT_TRUE(seen.insert(value).second) << "given twice: " << value;
        if (i % 2 == 0) table.Remove(handle, HandleKind::File);
    }
}

TEST(HandleTable, ClosedHandleNamesNothingOnceItsSlotHoldsAnotherObject)
{
    // With a delay of 0 the freed slot is taken by the very next Add, which is what puts the
    // closed handle to the test.
    HandleTable table(HandleTable::kMostSlots, 0);
    void *first = table.Add(HandleKind::Window, &objects[0]);
    ASSERT_TRUE(table.Remove(first, HandleKind::Window));
    void *second = table.Add(HandleKind::Window, &objects[1]);
    EXPECT_EQ(ValueOf(second) & 0x3FFFF, ValueOf(first) & 0x3FFFF)
        << "the same slot, used again at once";
    EXPECT_NE(second, first);
    EXPECT_EQ(table.Find(first, HandleKind::Window), nullptr);
    EXPECT_EQ(table.Find(second, HandleKind::Window), &objects[1]);
    EXPECT_FALSE(table.Remove(first, HandleKind::Window)) << "a closed handle closes nothing";
    EXPECT_EQ(table.Find(second, HandleKind::Window), &objects[1]);
    // A live handle of another kind, which HandlesOf must leave out along with the closed window.
    table.Add(HandleKind::Menu, &objects[2]);
    EXPECT_EQ(table.HandlesOf(HandleKind::Window), std::vector<void *>{second})
        << "the live ones of the kind";
}

TEST(HandleTable, FreedSlotWaitsBehindTheGivenNumberOfOthers)
{
    constexpr uint32_t kReuseAfter = 3;
    HandleTable table(HandleTable::kMostSlots, kReuseAfter);
    std::vector<void *> freed;
    // The <= makes four handles for a delay of three. All are added before any is removed, so they
    // lie in four different slots.
    for (uint32_t i = 0; i <= kReuseAfter; ++i)
        freed.push_back(table.Add(HandleKind::Menu, &objects[0]));
    for (void *handle : freed) table.Remove(handle, HandleKind::Menu);
    // Four slots wait, one more than the delay: the longest freed comes back.
    void *next = table.Add(HandleKind::Menu, &objects[1]);
    EXPECT_EQ(ValueOf(next) & 0x3FFFF, ValueOf(freed[0]) & 0x3FFFF);
    // Three wait now: a new slot is taken.
    void *after = table.Add(HandleKind::Menu, &objects[1]);
    for (void *handle : freed) EXPECT_NE(ValueOf(after) & 0x3FFFF, ValueOf(handle) & 0x3FFFF);
}

TEST(HandleTable, HandleOfAnotherKindOrNeverGivenNamesNothing)
{
    HandleTable table;
    void *file = table.Add(HandleKind::File, &objects[0]);
    const uintptr_t value = ValueOf(file);
    EXPECT_EQ(table.Find(file, HandleKind::FileSearch), nullptr);
    EXPECT_FALSE(table.Remove(file, HandleKind::GlobalMemory));
    EXPECT_EQ(table.Find(file, HandleKind::File), &objects[0])
        << "still open after a refused close";
    // The values are null, two that are no multiple of 4, one that equals the handle in its low 32
    // bits, the same slot one generation on, the next slot, and all bits set. Cutting a handle
    // down to 32 bits before the lookup would let the fourth one through.
    for (uintptr_t forged : {uintptr_t{0}, value + 1, value + 2, value | uintptr_t{1} << 40,
                             value + (uintptr_t{1} << 18), value + 4, ~uintptr_t{0}}) {
        EXPECT_EQ(table.Find(reinterpret_cast<void *>(forged), HandleKind::File), nullptr)
            << forged;
    }
}

TEST(HandleTable, FullTableGivesNullUntilASlotIsFreed)
{
    // The delay of 1000 can never be reached with two slots, so the third handle depends on the
    // full table ignoring it.
    HandleTable table(2, 1000);
    void *first = table.Add(HandleKind::Icon, &objects[0]);
    void *second = table.Add(HandleKind::Icon, &objects[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(table.Add(HandleKind::Icon, &objects[2]), nullptr);
    table.Remove(first, HandleKind::Icon);
    void *third = table.Add(HandleKind::Icon, &objects[2]);
    ASSERT_NE(third, nullptr) << "a full table uses a freed slot without waiting";
    EXPECT_EQ(table.Find(first, HandleKind::Icon), nullptr);
    EXPECT_EQ(table.Find(third, HandleKind::Icon), &objects[2]);
}

TEST(HandleTable, SlotThatUsedItsLastGenerationIsNeverUsedAgain)
{
    // With a single slot and no delay, each round uses that slot again and moves it on by one
    // generation.
    HandleTable table(1, 0);
    std::set<uintptr_t> seen;
    void *handle = nullptr;
    for (uint32_t generation = 1; generation <= HandleTable::kLastGeneration; ++generation) {
        handle = table.Add(HandleKind::DeviceContext, &objects[0]);
        ASSERT_NE(handle, nullptr) << generation;
        ASSERT_TRUE(seen.insert(ValueOf(handle)).second) << generation;
        table.Remove(handle, HandleKind::DeviceContext);
    }
    // The slot is free but used up. Starting its generations again would give out an earlier value
    // and bring a closed handle back to life.
    EXPECT_EQ(table.Add(HandleKind::DeviceContext, &objects[0]), nullptr);
    EXPECT_EQ(table.Find(handle, HandleKind::DeviceContext), nullptr);
}

}  // namespace
