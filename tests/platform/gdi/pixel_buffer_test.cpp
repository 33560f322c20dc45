// Surface pixels: zero when made, whether from the heap or mapped, and
// copied and moved as values.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/gdi/pixel_buffer.h"

namespace {

TEST(PixelBuffer, IsZeroWhenMadeAndCopiesAndMovesAsAValue)
{
    const struct {
        const char *what;
        size_t count;
    } cases[] = {{"empty", 0}, {"from the heap", 100}, {"mapped", 600 * 50}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        PixelBuffer made(row.count);
        ASSERT_EQ(made.size(), row.count);
        EXPECT_TRUE(
            std::all_of(made.begin(), made.end(), [](uint32_t pixel) { return pixel == 0; }));
        std::fill(made.begin(), made.end(), 0x00123456u);

        PixelBuffer copy = made;
        if (row.count != 0) {
            copy[0] = 0;
            EXPECT_EQ(made[0], 0x00123456u) << "the copy has pixels of its own";
            EXPECT_EQ(copy[row.count - 1], 0x00123456u);
        }
        PixelBuffer moved = std::move(made);
        EXPECT_EQ(moved.size(), row.count);
        EXPECT_EQ(made.size(), 0u);
        made = moved;  // assigned back from a live buffer
        EXPECT_TRUE(std::equal(made.begin(), made.end(), moved.begin(), moved.end()));
    }
}

}  // namespace
