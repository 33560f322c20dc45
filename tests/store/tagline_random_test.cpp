/*
 * Checks the draws of TaglineRandom against fixed numbers, and CalendarTimeSeed against the clock.
 * Each row of the seed table gets a generator of its own, whose first draws must match the row's
 * list in order.
 */
#include "store/tagline_random.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SeedCase {
    const char *name;
    uint32_t seed;
    // In the order drawn; the list's length sets how many draws are checked.
    std::vector<uint32_t> draws;
};

void PrintTo(const SeedCase &c, std::ostream *os) { *os << c.name; }

class TaglineRandomDraws : public testing::TestWithParam<SeedCase> {};

TEST_P(TaglineRandomDraws, FollowTheGeneratorFromItsSeed)
{
    TaglineRandom random(GetParam().seed);
    for (uint32_t expected : GetParam().draws) EXPECT_EQ(random.Draw(), expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TaglineRandomDraws,
                         testing::Values(SeedCase{"Zero", 0, {38}},
                                         SeedCase{"One", 1, {41, 18467, 6334}},
                                         SeedCase{"OneBillion", 1000000000, {18686}},
                                         // The state wraps at 2^32 and the draw keeps 15 bits only.
                                         SeedCase{"LargestState", 0xFFFFFFFFu, {35}}),
                         CaseName());

TEST(CalendarTimeSeed, IsTheCalendarTimeInSeconds)
{
    // The clock may tick during the test, so the seed is held between two readings, not compared
    // with one.
    const uint32_t before = static_cast<uint32_t>(time(nullptr));
    const uint32_t seed = CalendarTimeSeed();
    const uint32_t after = static_cast<uint32_t>(time(nullptr));
    EXPECT_GE(seed, before);
    EXPECT_LE(seed, after);
}

}  // namespace
