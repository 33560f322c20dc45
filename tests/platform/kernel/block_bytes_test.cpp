// The bytes under global memory blocks, small ones on the heap and large ones
// in pages of their own: they come zeroed, keep their content through every
// resize, and a shrink leaves them where they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/kernel/block_bytes.h"
#include "tests/support/case_name.h"

namespace {

// Runs three checks on NewZeroedBytes, ResizeBytes and FreeBytes for each of five sizes, which lie
// on both sides of 2 MiB, where a block is expected to turn from unmapped to mapped. Each test
// allocates and frees its own blocks. A pattern written before a resize and compared after it
// shows whether the content survived.
struct BytesCase {
    const char *name;
    size_t size;
    bool mapped;
};

void PrintTo(const BytesCase &c, std::ostream *os) { *os << c.name; }

class BlockBytesSizes : public testing::TestWithParam<BytesCase> {};

bool AllZero(const char *bytes, size_t size)
{
    return std::all_of(bytes, bytes + size, [](char byte) { return byte == 0; });
}

// A pattern that tells every position apart from its neighbours.
void FillPattern(char *bytes, size_t size)
{
    // The values run from 1 to 251 and never hit 0, so a zeroed byte cannot pass for content.
    // Position 250 holds 251 and position 251 starts again at 1; as 4096 % 251 is 80, content
    // shifted by a 4096-byte page is noticed too.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251 + 1);
}

bool HoldsPattern(const char *bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] != static_cast<char>(i % 251 + 1)) return false;
    }
    return true;
}

TEST_P(BlockBytesSizes, NewBytesAreZeroEvenWhereFreedBytesWere)
{
    const BytesCase &c = GetParam();
    BlockBytes dirty = NewZeroedBytes(c.size);
    ASSERT_NE(dirty.bytes, nullptr);
    // Leaves non-zero bytes behind, so that the next block of this size fails the zero check if it
    // reuses them uncleared.
    FillPattern(dirty.bytes, c.size);
    FreeBytes(dirty);

    BlockBytes block = NewZeroedBytes(c.size);
    ASSERT_NE(block.bytes, nullptr);
    EXPECT_GE(block.capacity, c.size);
    EXPECT_EQ(block.mapped, c.mapped);
    EXPECT_TRUE(AllZero(block.bytes, c.size));
    FreeBytes(block);
}

TEST_P(BlockBytesSizes, ShrinkStaysInPlaceAndGrowthKeepsTheContent)
{
    const BytesCase &c = GetParam();
    BlockBytes block = NewZeroedBytes(c.size);
    ASSERT_NE(block.bytes, nullptr);
    FillPattern(block.bytes, c.size);

    // The + 1 keeps the size above 0: 1 byte stays 1, and 1000 becomes 501.
    const size_t half = c.size / 2 + 1;
    char *before = block.bytes;
    ASSERT_TRUE(ResizeBytes(block, half));
    EXPECT_EQ(block.bytes, before) << "a shrink does not move";
    EXPECT_GE(block.capacity, half);
    EXPECT_TRUE(HoldsPattern(block.bytes, half));

    // The size just below 2 MiB grows to 6 MiB + 2 here, so one case starts unmapped and ends far
    // above the limit.
    const size_t grown = 3 * c.size + 5;
    ASSERT_TRUE(ResizeBytes(block, grown));
    EXPECT_GE(block.capacity, grown);
    EXPECT_TRUE(HoldsPattern(block.bytes, half));
    block.bytes[grown - 1] = 'z';  // the whole size is usable
    FreeBytes(block);
}

TEST_P(BlockBytesSizes, MoreThanTheAddressSpaceIsRefusedAndTheBytesStay)
{
    const BytesCase &c = GetParam();
    BlockBytes block = NewZeroedBytes(c.size);
    ASSERT_NE(block.bytes, nullptr);
    const BlockBytes before = block;
    EXPECT_FALSE(ResizeBytes(block, SIZE_MAX));
    EXPECT_EQ(block.bytes, before.bytes);
    EXPECT_EQ(block.capacity, before.capacity);
    FreeBytes(block);
    EXPECT_EQ(NewZeroedBytes(SIZE_MAX).bytes, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BlockBytesSizes,
    testing::Values(BytesCase{"OneByte", 1, false}, BytesCase{"Small", 1000, false},
                    BytesCase{"JustBelowAHugePage", (size_t{2} << 20) - 1, false},
                    BytesCase{"OneHugePage", size_t{2} << 20, true},
                    BytesCase{"LargeUnevenSize", (size_t{5} << 20) + 3, true}),
    CaseName());

}  // namespace
