// The desktop's scale from the display's resources: Xft.dpi over 96 to the
// nearest whole number, a half rounded down.
#include "platform/display/desktop_scale.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/case_name.h"

namespace {

struct ScaleCase {
    const char *name;
    const char *resources;  // null: the display has none
    int scale;
};

// googletest finds this overload by argument type and prints a failing case by name instead of
// dumping its bytes.
void PrintTo(const ScaleCase &c, std::ostream *os) { *os << c.name; }

class ScaleOfResources : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleOfResources, GivesTheWholeNumberScale)
{
    EXPECT_EQ(display::ScaleOfResources(GetParam().resources), GetParam().scale);
}

// The cases sit on both sides of each half: 144 / 96 is 1.5 and gives 1, while 145 / 96 is about
// 1.51 and gives 2; 240 / 96 is 2.5 and gives 2. 191.5 checks that a fraction is read, and 1e300
// that the result is capped before it could overflow an int.
INSTANTIATE_TEST_SUITE_P(
    Resources, ScaleOfResources,
    testing::Values(
        ScaleCase{"NoResources", nullptr, 1}, ScaleCase{"NoDpi", "Xft.antialias:\t1\n", 1},
        ScaleCase{"Dpi96", "Xft.dpi:\t96\n", 1},
        ScaleCase{"Dpi120RoundsDown", "Xft.dpi:\t120\n", 1},
        ScaleCase{"Dpi144HalfRoundsDown", "Xft.dpi:\t144\n", 1},
        ScaleCase{"Dpi145RoundsUp", "Xft.dpi:\t145\n", 2},
        ScaleCase{"Dpi168", "Xft.dpi:\t168\n", 2}, ScaleCase{"Dpi192", "Xft.dpi:\t192\n", 2},
        ScaleCase{"Dpi240HalfRoundsDown", "Xft.dpi: 240", 2},
        ScaleCase{"Dpi288", "Xft.dpi:\t288\n", 3},
        ScaleCase{"FractionalDpi", "Xft.dpi: 191.5\n", 2},
        ScaleCase{"AmongOthers", "Xcursor.size:\t48\nXft.dpi:\t192\nXft.hinting:\t1\n", 2},
        ScaleCase{"SpacedName", "  Xft.dpi :\t192\n", 2},
        ScaleCase{"OtherResourceOfThatPrefix", "Xft.dpiX:\t192\n", 1},
        ScaleCase{"NotANumber", "Xft.dpi:\tlarge\n", 1},
        ScaleCase{"Negative", "Xft.dpi:\t-192\n", 1}, ScaleCase{"Zero", "Xft.dpi:\t0\n", 1},
        ScaleCase{"HugeIsTheLargestScale", "Xft.dpi:\t1e300\n", display::kLargestScale}),
    CaseName());

}  // namespace
