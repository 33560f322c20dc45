// Where the dialogs go, from the window rectangles they are placed by.
#include <gtest/gtest.h>

#include "app/dialog_placement.h"

namespace {

// `owner` is a window's screen rectangle, `width` the dialog's own width, and `expected` the
// dialog's top-left corner.
struct BelowCase {
    RECT owner;
    int width;
    POINT expected;
};

TEST(DialogPlacement, UnderTheOwnerTheHalvesAreTruncatedSeparately)
{
    // In these rows the dialog's top is 20 below the owner's bottom edge: 70 gives 90, 50 gives
    // 70.
    const BelowCase cases[] = {
        // 212 + 300 - 166 = 346, not 212 + (600 - 333) / 2 = 345.
        {{212, 20, 812, 70}, 333, {346, 90}},
        {{212, 20, 812, 70}, 334, {345, 90}},
        {{0, 0, 599, 50}, 100, {249, 70}},
        {{-1, 5, 600, 55}, 601, {-1, 75}},
    };
    for (const BelowCase &c : cases) {
        const POINT at = BelowOwner(c.owner, c.width);
        EXPECT_EQ(at.x, c.expected.x) << c.width;
        EXPECT_EQ(at.y, c.expected.y) << c.width;
    }
}

TEST(DialogPlacement, AtTheDesktopsCentre)
{
    // Here the difference is halved once: (1024 - 213) / 2 = 405, where separate halves would give
    // 512 - 106 = 406.
    const RECT desktop = {0, 0, 1024, 768};
    const POINT about = AtDesktopCentre(desktop, 213, 137);
    EXPECT_EQ(about.x, 405);
    EXPECT_EQ(about.y, 315);
    const POINT wider = AtDesktopCentre(desktop, 1025, 769);
    EXPECT_EQ(wider.x, 0) << "truncated toward zero";
    EXPECT_EQ(wider.y, 0);
}

TEST(DialogPlacement, AtTheCentreOfADesktopAwayFromTheOrigin)
{
    // A primary monitor right of another one.
    const RECT desktop = {1024, 100, 2048, 868};
    const POINT about = AtDesktopCentre(desktop, 213, 137);
    EXPECT_EQ(about.x, 1024 + 405);
    EXPECT_EQ(about.y, 100 + 315);
    // The origin is added after the halving: 1024 + (-1) / 2 = 1024, while (1024 + 2048 - 1025) /
    // 2 would give 1023.
    const POINT wider = AtDesktopCentre(desktop, 1025, 769);
    EXPECT_EQ(wider.x, 1024) << "truncated toward zero";
    EXPECT_EQ(wider.y, 100);
}

}  // namespace
