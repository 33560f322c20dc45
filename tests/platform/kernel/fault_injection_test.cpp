// The fault hooks themselves: which call they hit, and what they count.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/kernel/fault_injection.h"
#include "platform/win32.h"
#include "tests/support/temp_folder.h"

namespace {

// Called through a pointer so that the compiler cannot drop a malloc whose
// block is only freed.
void *(*volatile allocate)(size_t) = malloc;

class FaultInjection : public testing::Test {
protected:
    void SetUp() override { fault::Reset(); }
    void TearDown() override { fault::Reset(); }
};

TEST_F(FaultInjection, FailsOnlyTheNthMallocFromNow)
{
    void *first = allocate(8);
    fault::FailNth(fault::Call::Malloc, 2);
    void *second = allocate(8);
    void *third = allocate(8);
    void *fourth = allocate(8);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(third, nullptr);
    EXPECT_NE(fourth, nullptr);
    EXPECT_EQ(fault::CallsMade(fault::Call::Malloc), 4u);
    free(first);
    free(second);
    free(fourth);
}

TEST_F(FaultInjection, ResetDisarmsAndZeroes)
{
    fault::FailNth(fault::Call::Malloc, 1);
    fault::FailNth(fault::Call::GlobalAlloc, 1);
    fault::MoveOnEveryReAlloc(true);
    fault::Reset();
    void *block = allocate(8);
    EXPECT_NE(block, nullptr);
    free(block);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 8);
    EXPECT_NE(memory, nullptr);
    void *before = GlobalLock(memory);
    GlobalUnlock(memory);
    EXPECT_EQ(GlobalReAlloc(memory, 4, 0), memory);
    EXPECT_EQ(GlobalLock(memory), before) << "shrinking no longer moves";
    GlobalUnlock(memory);
    GlobalFree(memory);
    EXPECT_EQ(fault::CallsMade(fault::Call::Malloc), 1u);
}

TEST_F(FaultInjection, StrdupAllocatesWithTheProgramsMalloc)
{
    fault::FailNth(fault::Call::Malloc, 1);
    EXPECT_EQ(_strdup("list.txt"), nullptr);
    EXPECT_EQ(fault::CallsMade(fault::Call::Malloc), 1u);
}

// Only the program's own malloc calls count: the layer allocates elsewhere,
// so a test that fails the n-th malloc hits the program's n-th.
TEST_F(FaultInjection, LayerAllocationsAreNotCountedAsMalloc)
{
    TempFolder folder;
    std::string path = folder.Write("f", "abc");
    fault::Reset();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    char buffer[4];
    DWORD got = 0;
    ReadFile(file, buffer, sizeof buffer, &got, nullptr);
    CloseHandle(file);
    HGLOBAL memory = GlobalAlloc(GHND, 100);
    GlobalReAlloc(memory, 1000, 0);
    GlobalFree(memory);
    char name[256];
    GetModuleFileNameA(nullptr, name, sizeof name);
    EXPECT_EQ(fault::CallsMade(fault::Call::Malloc), 0u);
    EXPECT_EQ(fault::CallsMade(fault::Call::ReadFile), 1u);
    EXPECT_EQ(fault::CallsMade(fault::Call::GlobalAlloc), 1u);
    EXPECT_EQ(fault::CallsMade(fault::Call::GlobalReAlloc), 1u);
}

}  // namespace
