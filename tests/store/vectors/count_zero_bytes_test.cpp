// Counting zero bytes: every way this processor has gives the count of a
// byte-by-byte look, wherever the text starts and ends in a vector and
// however many zero bytes pile up in one lane before the lanes are summed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "store/vectors/count_zero_bytes.h"
#include "tests/support/case_name.h"

namespace {

struct MethodCase {
    const char *name;
    ZeroCountMethod method;
};

void PrintTo(const MethodCase &c, std::ostream *os) { *os << c.name; }

class ZeroCountMethods : public testing::TestWithParam<MethodCase> {
protected:
    void SetUp() override
    {
        if (!ProcessorCanCountBy(GetParam().method))
            GTEST_SKIP() << "this processor cannot count that way";
    }

    uint32_t CountOf(const std::string &text, size_t from = 0) const
    {
        return CountZeroBytesBy(GetParam().method, text.data() + from,
                                static_cast<uint32_t>(text.size() - from));
    }
};

uint32_t CountedByteByByte(const std::string &text, size_t from = 0)
{
    return static_cast<uint32_t>(
        std::count(text.begin() + static_cast<ptrdiff_t>(from), text.end(), '\0'));
}

// Texts of every length up to a few 128-byte steps, about a third of them
// zero bytes, started at every offset within a vector.
TEST_P(ZeroCountMethods, AgreesWithAByteByByteCountAtEveryLengthAndStart)
{
    uint32_t state = 2024;
    for (size_t length = 0; length <= 520; ++length) {
        std::string text(length + 32, 'x');
        for (char &byte : text) {
            state = state * 1103515245u + 12345u;
            if ((state >> 16) % 3 == 0) byte = '\0';
        }
        for (size_t from = 0; from < 32; ++from) {
            const std::string piece = text.substr(0, length + from);
            ASSERT_EQ(CountOf(piece, from), CountedByteByByte(piece, from))
                << "length " << length << " from offset " << from;
        }
    }
}

// Runs of zero bytes that fill each counter lane to its limit and past it,
// and long texts with none.
TEST_P(ZeroCountMethods, CountsLongRunsWithoutOverflow)
{
    const std::vector<std::pair<const char *, std::string>> texts = {
        {"zero bytes for exactly one full run of a lane", std::string(255 * 128, '\0')},
        {"zero bytes for one run and a step", std::string(256 * 128, '\0')},
        {"zero bytes for several runs and a tail", std::string(3 * 255 * 128 + 77, '\0')},
        {"no zero byte at all", std::string(100000, '\xFF')},
        {"one zero byte at the very end", std::string(100000, 'x') + '\0'},
        {"the largest data file's text",
         [] {
             std::string text;
             for (int line = 0; line < 10000; ++line)
                 text += std::string(80, 'a' + line % 26) + '\0';
             return text;
         }()},
    };
    for (const auto &[what, text] : texts)
        EXPECT_EQ(CountOf(text), CountedByteByByte(text)) << what;
}

INSTANTIATE_TEST_SUITE_P(Methods, ZeroCountMethods,
                         testing::Values(MethodCase{"Avx2", ZeroCountMethod::Avx2},
                                         MethodCase{"Portable", ZeroCountMethod::Portable}),
                         CaseName());

}  // namespace
