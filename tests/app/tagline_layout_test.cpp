// The tagline window's layout functions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/tagline_layout.h"

namespace {

struct Centring {
    int input;
    int left;
};

TEST(WindowLeft, CentresTheWindowTruncatingTowardZero)
{
    const std::vector<Centring> cases = {
        {640, 20}, {800, 100}, {1024, 212}, {1280, 340}, {599, 0}, {597, -1}, {600, 0},
    };
    for (const Centring &c : cases) EXPECT_EQ(WindowLeft(c.input), c.left) << c.input;
}

TEST(TitleLeft, CentresThePictureByItsWidthTruncatingTowardZero)
{
    const std::vector<Centring> cases = {{104, 248}, {601, 0}, {603, -1}, {600, 0}, {0, 300}, {1, 299}};
    for (const Centring &c : cases) EXPECT_EQ(TitleLeft(c.input), c.left) << c.input;
}

// Measures `length` bytes as so many pixels each, taller on every call
// after the first, so that the height that counts can be told apart.
struct FakeMeasure {
    int pixelsPerByte;
    int calls = 0;
};

SIZE Measure(const char *, int length, void *context)
{
    auto *fake = static_cast<FakeMeasure *>(context);
    ++fake->calls;
    return {length * fake->pixelsPerByte, fake->calls == 1 ? 16 : 30};
}

TEST(FitDisplayText, KeepsATextOfExactlyTheLimitWhole)
{
    std::string text(193, 'x');  // 193 x 3 = 579 pixels
    FakeMeasure fake{3};
    EXPECT_EQ(FitDisplayText(text.data(), Measure, &fake), 16);
    EXPECT_EQ(std::strlen(text.c_str()), 193u);
    EXPECT_EQ(fake.calls, 1);
}

TEST(FitDisplayText, ShortensAWiderTextForGoodAndReturnsTheFirstHeight)
{
    std::string text(200, 'y');  // 600 pixels
    FakeMeasure fake{3};
    EXPECT_EQ(FitDisplayText(text.data(), Measure, &fake), 16) << "the first measurement's height";
    EXPECT_EQ(std::strlen(text.c_str()), 193u);
    EXPECT_EQ(fake.calls, 8);

    FakeMeasure again{3};
    FitDisplayText(text.data(), Measure, &again);
    EXPECT_EQ(std::strlen(text.c_str()), 193u) << "the lost characters do not come back";
    EXPECT_EQ(again.calls, 1);
}

TEST(FitDisplayText, StopsAtAnEmptyTextWhateverTheMeasure)
{
    std::string text = "ab";
    FakeMeasure huge{1000};
    FitDisplayText(text.data(), Measure, &huge);
    EXPECT_STREQ(text.c_str(), "");
}

}  // namespace
