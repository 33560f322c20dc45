// The splitting pass: every way of making it that this processor has gives
// the taglines that the byte rule gives, wherever line ends and zero bytes
// fall in its blocks, and writes nothing past the room it was given.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "store/vectors/split_taglines.h"
#include "tests/support/case_name.h"

namespace {

using namespace std::string_literals;

struct MethodCase {
    const char *name;
    SplitMethod method;
};

void PrintTo(const MethodCase &c, std::ostream *os) { *os << c.name; }

class SplitMethods : public testing::TestWithParam<MethodCase> {
protected:
    void SetUp() override
    {
        if (!ProcessorCanSplitBy(GetParam().method))
            GTEST_SKIP() << "this processor cannot split that way";
    }
};

// The taglines that `method` makes of `input`: the bytes written and the
// count. The output has exactly the room promised, size + 1 bytes, followed
// by guard bytes that must stay untouched.
struct Split {
    std::string Text;
    uint32_t Count;
};

constexpr size_t kGuard = 64;

Split SplitBy(SplitMethod method, const std::string &input)
{
    std::vector<char> output(input.size() + 1 + kGuard, '\x5A');
    SplitResult result =
        SplitTaglinesBy(method, input.data(), static_cast<uint32_t>(input.size()), output.data());
    for (size_t i = input.size() + 1; i < output.size(); ++i) {
        EXPECT_EQ(output[i], '\x5A')
            << "written past the room, at " << i << " of an input of " << input.size();
    }
    return {std::string(output.data(), result.Written), result.Count};
}

void ExpectSameAsTheByteRule(SplitMethod method, const std::string &input, const std::string &what)
{
    const Split expected = SplitBy(SplitMethod::Bytes, input);
    const Split actual = SplitBy(method, input);
    EXPECT_EQ(actual.Text, expected.Text) << what;
    EXPECT_EQ(actual.Count, expected.Count) << what;
}

TEST_P(SplitMethods, GivesTheWorkedExampleOfTheByteRule)
{
    const Split split = SplitBy(GetParam().method, "Hi\r\n\r\nYo\nOk\r\n\x1A!");
    EXPECT_EQ(split.Text, "Hi\0Yo\0Ok\0!\0"s);
    EXPECT_EQ(split.Count, 4u);
}

// Texts from a small alphabet of tagline bytes, every line end and the zero
// byte, of every length up to a few blocks, so that each kind of byte falls
// at every position of a block and at the end of the input.
TEST_P(SplitMethods, AgreesWithTheByteRuleOnMixedTexts)
{
    const std::string alphabet = "ab \t\xFF\r\n\x1A\0"s;
    uint32_t state = 12345;
    for (size_t length = 0; length <= 300; ++length) {
        for (int variant = 0; variant < 20; ++variant) {
            std::string input;
            for (size_t i = 0; i < length; ++i) {
                state = state * 1103515245u + 12345u;
                // Mostly tagline bytes, as in real text, with runs of line ends.
                const uint32_t pick = (state >> 16) % 32;
                input += pick < 24 ? alphabet[pick % 5] : alphabet[5 + pick % 4];
            }
            ExpectSameAsTheByteRule(GetParam().method, input, "length " + std::to_string(length));
            if (HasFailure()) return;
        }
    }
}

TEST_P(SplitMethods, AgreesWithTheByteRuleOnLinesOfEveryLength)
{
    for (const std::string &lineEnd :
         {"\n"s, "\r"s, "\r\n"s, "\x1A"s, "\r\n\r\n\x1A"s, "\0\n"s, "\n\0"s}) {
        std::string input;
        for (size_t length = 0; length <= 140; ++length)
            input += std::string(length, 'x') + lineEnd;
        ExpectSameAsTheByteRule(
            GetParam().method, input,
            "lines ended by a line end of " + std::to_string(lineEnd.size()) + " bytes");
    }
}

TEST_P(SplitMethods, AgreesWithTheByteRuleOnLongRuns)
{
    const std::vector<std::pair<const char *, std::string>> inputs = {
        {"one long line", std::string(1000, 'x')},
        {"line ends only", std::string(1000, '\n')},
        {"zero bytes only", std::string(1000, '\0')},
        {"a long line between line ends",
         std::string(300, '\r') + std::string(300, 'x') + std::string(300, '\n')},
        {"long lines ended by CR LF",
         std::string(200, 'x') + "\r\n" + std::string(200, 'y') + "\r\n"},
    };
    for (const auto &[what, input] : inputs)
        ExpectSameAsTheByteRule(GetParam().method, input, what);
}

INSTANTIATE_TEST_SUITE_P(Methods, SplitMethods,
                         testing::Values(MethodCase{"Blocks64", SplitMethod::Blocks64},
                                         MethodCase{"Runs32", SplitMethod::Runs32},
                                         MethodCase{"Runs16", SplitMethod::Runs16},
                                         MethodCase{"Bytes", SplitMethod::Bytes}),
                         CaseName());

}  // namespace
