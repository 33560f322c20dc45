// Global memory: lock counts, the movable block of 0 bytes, handles from
// addresses, zero filling and invalid handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/win32.h"
#include "tests/support/case_name.h"

namespace {

// Checks what a caller of the global memory calls sees: the lock count, the address a lock gives,
// the size, and how failures are reported. Each test makes and frees its own blocks and shares no
// state with the others. A return value alone is often not enough, since GlobalUnlock gives FALSE
// both for the last unlock and for a failure, so the last error is read straight after the call.
TEST(GlobalMemory, LockCountsUpAndUnlockDown)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(GlobalUnlock(block)) << "not locked yet";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));

    void *first = GlobalLock(block);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, block) << "a movable block's handle is not its address";
    EXPECT_EQ(GlobalLock(block), first);
    EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
    // Sets an error on purpose: the NO_ERROR expected next can then only come from the unlock
    // itself.
    SetLastError(ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR)) << "unlocked, and no failure";
    // The count stays at zero, so one unlock too many fails just as it did before the first lock.
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
    EXPECT_EQ(GlobalFree(block), nullptr);
}

// A small block and one large enough to be made of pages of its own; each is
// made where a block of the same size, full of other bytes, was just freed.
struct SizeCase {
    const char *name;
    SIZE_T size;
};

void PrintTo(const SizeCase &c, std::ostream *os) { *os << c.name; }

class GlobalMemoryZeroInit : public testing::TestWithParam<SizeCase> {};

TEST_P(GlobalMemoryZeroInit, FillsTheNewBlock)
{
    const SIZE_T size = GetParam().size;
    HGLOBAL dirty = GlobalAlloc(GMEM_MOVEABLE, size);
    auto *dirtyBytes = static_cast<unsigned char *>(GlobalLock(dirty));
    ASSERT_NE(dirtyBytes, nullptr);
    // Memory fresh from the system may be zero already. Dirtying it first means that a block made
    // in the same place is zero only if the allocation cleared it.
    memset(dirtyBytes, 0xA5, size);
    GlobalUnlock(dirty);
    GlobalFree(dirty);

    // GHND is GMEM_MOVEABLE and GMEM_ZEROINIT together.
    HGLOBAL block = GlobalAlloc(GHND, size);
    auto *bytes = static_cast<unsigned char *>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(GlobalSize(block), size);
    // Gives bytes + size when all bytes are zero; otherwise the difference from bytes is the
    // offset shown in the message.
    const unsigned char *nonZero =
        std::find_if(bytes, bytes + size, [](unsigned char byte) { return byte != 0; });
    EXPECT_EQ(nonZero, bytes + size) << "non-zero byte at " << nonZero - bytes;
    GlobalUnlock(block);
    GlobalFree(block);
}

// The large size is 4194307 bytes. Being odd, it leaves a tail that filling by whole words would
// miss.
INSTANTIATE_TEST_SUITE_P(Sizes, GlobalMemoryZeroInit,
                         testing::Values(SizeCase{"Small", 64},
                                         SizeCase{"OfPagesOfItsOwn", (SIZE_T{4} << 20) + 3}),
                         CaseName());

TEST(GlobalMemory, HandleFromTheLockedAddress)
{
    HGLOBAL movable = GlobalAlloc(GMEM_MOVEABLE, 8);
    char *bytes = static_cast<char *>(GlobalLock(movable));
    EXPECT_EQ(GlobalHandle(bytes), movable);
    EXPECT_EQ(GlobalHandle(bytes + 1), nullptr) << "only the first byte names the block";
    int unrelated = 0;
    EXPECT_EQ(GlobalHandle(&unrelated), nullptr);

    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 8);
    EXPECT_EQ(GlobalLock(fixed), fixed) << "a fixed block's handle is its address";
    EXPECT_EQ(GlobalHandle(fixed), fixed);
    GlobalUnlock(movable);
    GlobalFree(movable);
    GlobalFree(fixed);
}

TEST(GlobalMemory, MovableBlockOfNoBytesGivesNoAddress)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 0);
    // The handle is valid although the block has no bytes, so the null from GlobalLock below does
    // not mean a bad handle.
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    // Growing it gives it bytes.
    ASSERT_EQ(GlobalReAlloc(block, 4, GMEM_ZEROINIT), block);
    auto *bytes = static_cast<unsigned char *>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    // The last of the four new bytes, so the zeroing has to reach the end.
    EXPECT_EQ(bytes[3], 0);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, InvalidHandlesAreRefused)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_EQ(GlobalFree(block), nullptr);
    // GlobalFree returns null on success and the handle itself on failure.
    EXPECT_EQ(GlobalFree(block), block) << "freeing twice fails with the handle";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalReAlloc(block, 8, 0), nullptr);
    // A valid block of no bytes has size 0 too, so the last error is what marks the handle as
    // invalid.
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(GlobalMemory, BlockLargerThanTheAddressSpaceIsRefused)
{
    // This is the largest SIZE_T. Adding even a few bytes to it would wrap round to a small
    // number, so the request must be refused before such a sum is used.
    for (UINT flags : {UINT{GMEM_FIXED}, UINT{GMEM_MOVEABLE}})
        EXPECT_EQ(GlobalAlloc(flags, ~SIZE_T{0}), nullptr) << flags;
}

}  // namespace
