// Global memory under the layer's hooks: blocks made to move on every
// reallocation move only while unlocked and keep their content; a failed
// call leaves the block as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/kernel/fault_injection.h"
#include "platform/win32.h"
#include "tests/support/case_name.h"

namespace {

// Exercises the global memory calls while the fault settings force moves or make a chosen call
// fail. The settings belong to no object and act on later calls, so a test sets them, makes its
// calls and then checks handle, address, size and content. Fill and Read lock the block only for
// the length of a copy, which leaves it free to move between steps. Addresses are taken under a
// lock and compared after the reallocation.
class GlobalMemoryHooks : public testing::Test {
protected:
    // Clears what an earlier test in the same program may have set or counted.
    void SetUp() override { fault::Reset(); }
    // Runs after a failed assertion too, so forced moves and pending faults do not reach tests
    // outside this fixture.
    void TearDown() override { fault::Reset(); }
};

// Fills a block's bytes with a recognisable pattern.
void Fill(HGLOBAL block, const std::string &pattern)
{
    char *bytes = static_cast<char *>(GlobalLock(block));
    // The pattern must be no longer than the block, as its whole length is copied.
    std::memcpy(bytes, pattern.data(), pattern.size());
    GlobalUnlock(block);
}

// Copies the bytes before unlocking, since an unlocked block may move. The size is passed so that
// zero bytes are kept, and it must not exceed the block's.
std::string Read(HGLOBAL block, size_t size)
{
    char *bytes = static_cast<char *>(GlobalLock(block));
    std::string text(bytes, size);
    GlobalUnlock(block);
    return text;
}

TEST_F(GlobalMemoryHooks, UnlockedBlockMovesAndKeepsItsContent)
{
    fault::MoveOnEveryReAlloc(true);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 6);
    Fill(block, "abcdef");
    void *before = GlobalLock(block);
    // The lock has to go before the reallocation, as a locked block would not move. The address is
    // used afterwards only as a value to compare.
    GlobalUnlock(block);
    // Shrinking and growing alike move the block; the handle stays.
    for (SIZE_T size : {SIZE_T{4}, SIZE_T{32}, SIZE_T{33}}) {
        ASSERT_EQ(GlobalReAlloc(block, size, 0), block) << size;
        void *after = GlobalLock(block);
        EXPECT_NE(after, before) << size;
        EXPECT_EQ(GlobalHandle(after), block);
        EXPECT_EQ(GlobalHandle(before), nullptr) << "the old address names nothing";
        // Four bytes are compared because the first round cuts the block from 6 to 4 and loses
        // "ef".
        EXPECT_EQ(std::string(static_cast<char *>(after), 4), "abcd");
        EXPECT_EQ(GlobalSize(block), size);
        GlobalUnlock(block);
        // Each round is compared with the address of the round before, so growing from 32 to 33
        // has to move the block as well.
        before = after;
    }
    GlobalFree(block);
}

// A small block and one large enough to be made of pages of its own.
struct SizeCase {
    const char *name;
    SIZE_T size;
};

void PrintTo(const SizeCase &c, std::ostream *os) { *os << c.name; }

class GlobalMemoryResize : public GlobalMemoryHooks,
                           public testing::WithParamInterface<SizeCase> {};

TEST_P(GlobalMemoryResize, WithoutTheSettingAShrinkStaysAndAGrowthKeepsTheContent)
{
    const SIZE_T size = GetParam().size;
    // These 16 bytes must fit in half the block to outlast the shrink. With the smallest size, 32,
    // they fill that half exactly.
    const std::string pattern = "0123456789abcdef";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    // Filled whole, so that bytes past the shrunk size are not zero.
    Fill(block, pattern + std::string(size - pattern.size(), 'x'));
    void *before = GlobalLock(block);
    GlobalUnlock(block);

    ASSERT_EQ(GlobalReAlloc(block, size / 2, 0), block);
    void *shrunk = GlobalLock(block);
    GlobalUnlock(block);
    EXPECT_EQ(shrunk, before) << "the shrink is done where the bytes lie";
    EXPECT_EQ(GlobalSize(block), size / 2);

    // Larger than the block ever was: 32 bytes shrink to 16 and then grow to 3 * 32 + 5 = 101.
    const SIZE_T grown = 3 * size + 5;
    ASSERT_EQ(GlobalReAlloc(block, grown, GMEM_ZEROINIT), block);
    const std::string bytes = Read(block, grown);
    EXPECT_EQ(bytes.substr(0, pattern.size()), pattern);
    // The search starts at the shrunk size, not the first one. For 32 bytes it covers 16 to 100,
    // of which 16 to 31 held 'x' before the shrink.
    EXPECT_EQ(bytes.find_first_not_of('\0', size / 2), std::string::npos) << "the growth is zeroed";
    GlobalFree(block);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GlobalMemoryResize,
                         testing::Values(SizeCase{"Small", 32},
                                         SizeCase{"OfPagesOfItsOwn", (SIZE_T{4} << 20) + 3}),
                         CaseName());

TEST_F(GlobalMemoryHooks, ReAllocZeroesTheGrowthOnlyWhenAsked)
{
    fault::MoveOnEveryReAlloc(true);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 2);
    Fill(block, "ab");
    ASSERT_EQ(GlobalReAlloc(block, 8, GMEM_ZEROINIT), block);
    EXPECT_EQ(Read(block, 8), std::string("ab\0\0\0\0\0\0", 8));
    // Shrink within the block and grow again: without GMEM_ZEROINIT the old
    // bytes may show, with it they are zeroed.
    fault::MoveOnEveryReAlloc(false);
    Fill(block, "abcdefgh");
    // The size drops to 2 while "cdefgh" may stay behind in memory. The next growth must therefore
    // zero from byte 2, and not only past the 8 bytes the block once had.
    ASSERT_EQ(GlobalReAlloc(block, 2, 0), block);
    ASSERT_EQ(GlobalReAlloc(block, 8, GMEM_ZEROINIT), block);
    EXPECT_EQ(Read(block, 8), std::string("ab\0\0\0\0\0\0", 8));
    GlobalFree(block);
}

TEST_F(GlobalMemoryHooks, LockedBlockNeverMoves)
{
    // The setting stays on for the whole test, so the lock has to win over it.
    fault::MoveOnEveryReAlloc(true);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    Fill(block, "abcd");
    void *locked = GlobalLock(block);
    EXPECT_EQ(GlobalReAlloc(block, 8, 0), block) << "shrinking fits in place";
    EXPECT_EQ(GlobalHandle(locked), block);
    EXPECT_EQ(GlobalReAlloc(block, 16, 0), block) << "growing back within the block fits";
    EXPECT_EQ(GlobalHandle(locked), block);
    // The locked address is still in use, so the call must fail rather than move the block. The
    // size stays at the 16 of the last successful call.
    EXPECT_EQ(GlobalReAlloc(block, 4096, 0), nullptr) << "more would have to move";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(GlobalSize(block), 16u);
    EXPECT_EQ(std::string(static_cast<char *>(locked), 4), "abcd");
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST_F(GlobalMemoryHooks, InjectedFaultsFailOneCallAndLeaveTheBlock)
{
    // The count is 2, so the first allocation succeeds and the second fails.
    fault::FailNth(fault::Call::GlobalAlloc, 2);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 4), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));

    Fill(block, "abcd");
    fault::FailNth(fault::Call::GlobalReAlloc, 1);
    EXPECT_EQ(GlobalReAlloc(block, 64, 0), nullptr);
    EXPECT_EQ(GlobalSize(block), 4u);
    // Fill has already locked the block once, so the 1 counts from here and not from the start of
    // the test.
    fault::FailNth(fault::Call::GlobalLock, 1);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_FALSE(GlobalUnlock(block)) << "a failed lock counts no lock";
    // Read locks the block again and succeeds, which shows that the fault was used up by one call.
    EXPECT_EQ(Read(block, 4), "abcd");
    // The refused allocation is counted too, and setting faults for other calls left this count
    // alone.
    EXPECT_EQ(fault::CallsMade(fault::Call::GlobalAlloc), 2u);
    GlobalFree(block);
}

}  // namespace
