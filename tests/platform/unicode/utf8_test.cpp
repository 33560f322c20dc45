// The one UTF-8 decoder, encoder and stepping rule, held by one table of
// byte strings and the code points they read as.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/unicode/utf8.h"

namespace {

// Runs one table of byte strings through decoding, validity checking, stepping and encoding, so
// that these agree on where a character begins and what it reads as. The decoder is held to the
// table's code points; the other functions are then compared with the table or with the decoder's
// own boundaries. Further tests cover the length limit, values that are no character, and long
// random texts.
constexpr char32_t R = unicode::kReplacementCharacter;

// expected holds one code point for each step of the decoder, so its length is also the number of
// characters that the stepping test counts. bytes is a std::string so that a zero byte can stand
// inside it.
struct Case {
    const char *what;
    std::string bytes;
    std::u32string expected;
};

// Each maximal subpart (the longest start of a well-formed sequence, or one
// byte) is one U+FFFD.
const std::vector<Case> kCases = {
    {"empty", "", U""},
    {"ASCII", "Hi!", U"Hi!"},
    {"a zero byte", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    {"two bytes", "caf\xC3\xA9", U"caf\u00E9"},
    {"the first and last of two bytes", "\xC2\x80\xDF\xBF", U"\u0080\u07FF"},
    {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
    {"the first and last of three bytes", "\xE0\xA0\x80\xEF\xBF\xBF", U"\u0800\uFFFF"},
    {"around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", U"\uD7FF\uE000"},
    {"a replacement character of the text's own", "\xEF\xBF\xBD", U"\uFFFD"},
    {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
    {"the first and last of four bytes", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
     U"\U00010000\U0010FFFF"},
    {"Cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8", U"\u041F\u0440\u0438"},
    {"a stray continuation byte", "\x80x", {R, U'x'}},
    {"continuation bytes in a row", "\x80\xBF\x80", {R, R, R}},
    {"overlong two bytes", "\xC0\xAF", {R, R}},
    {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
    {"a surrogate", "\xED\xA0\x80", {R, R, R}},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
    {"a lead byte beyond U+10FFFF", "\xF5\x80", {R, R}},
    {"never a lead byte", "\xFF\xFE", {R, R}},
    {"a five-byte form", "\xF8\x88\x80\x80\x80", {R, R, R, R, R}},
    {"cut at the end", "ab\xE2\x82", {U'a', U'b', R}},
    {"cut four bytes at the end", "\xF0\x9F\x98", {R}},
    {"a lead byte alone at the end", "a\xC3", {U'a', R}},
    {"cut before ASCII",
     "\xE2\x82"
     "A",
     {R, U'A'}},
    {"cut before another character", "\xF0\x9F\xC3\xA9", {R, U'\u00E9'}},
    {"cut before a lead byte that is cut", "\xE2\x82\xE2\x82", {R, R}},
    {"a Windows-1251 word", "\xCF\xF0\xE8\xE2\xE5\xF2", {R, R, R, R, R, R}},
    // The example of the Unicode Standard's chapter 3 (U+FFFD substitution
    // of maximal subparts).
    {"the standard's example",
     "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
     {U'a', R, R, R, U'b', R, U'c', R, R, U'd'}},
};

TEST(Utf8, DecodesEachMaximalSubpartAsOneReplacementCharacter)
{
    for (const Case &c : kCases) {
        // Adds the case's description to any failure below, which would otherwise show only bytes.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(unicode::Decode(c.bytes.data(), c.bytes.size()), c.expected);
        // Valid exactly when nothing was replaced but the text's own U+FFFD.
        const bool valid =
            unicode::Decode(c.bytes.data(), c.bytes.size()).find(R) == std::u32string::npos ||
            c.bytes == "\xEF\xBF\xBD";
        // A U+FFFD in the result does not by itself mean damage: EF BF BD decodes to it and is
        // valid, while a lone 80 decodes to it and is not.
        EXPECT_EQ(unicode::IsValid(c.bytes.data(), c.bytes.size()), valid);
    }
}

// Stepping forward, stepping back and finding a character's start stop at
// the boundaries the decoder reads, from every byte.
TEST(Utf8, StepsBetweenTheCharactersTheDecoderReads)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        const char *bytes = c.bytes.data();
        const size_t length = c.bytes.size();
        // Holds the offset at which each character begins, found by adding up the lengths that
        // DecodeAt returns. For "ab\xE2\x82" these are 0, 1 and 2, the cut sequence counting as
        // one. A length of 0 would keep the loop from ending.
        std::vector<size_t> starts;
        for (size_t at = 0; at < length; at += unicode::DecodeAt(bytes, length, at).length)
            starts.push_back(at);
        // The loops below index starts by character, so a wrong count ends the test here.
        ASSERT_EQ(starts.size(), c.expected.size());
        size_t character = 0;
        for (size_t at = 0; at < length; ++at) {
            // Moves on when the byte is the next character's start. In "caf\xC3\xA9" the starts
            // are 0, 1, 2 and 3, so byte 4 leaves character at 3 and CharacterStart must go back
            // to byte 3.
            if (character + 1 < starts.size() && starts[character + 1] == at) ++character;
            EXPECT_EQ(unicode::CharacterStart(bytes, length, at), starts[character])
                << "at byte " << at;
        }
        for (size_t i = 0; i < starts.size(); ++i) {
            // The last character has no start after it, so its end is the length of the text.
            const size_t next = i + 1 < starts.size() ? starts[i + 1] : length;
            EXPECT_EQ(unicode::NextCharacter(bytes, length, starts[i]), next);
            // Stepping back from the end of a character must land on its start, also where a
            // malformed sequence was read as one replacement.
            EXPECT_EQ(unicode::PreviousCharacter(bytes, length, next), starts[i]);
        }
        // At either end the position stays where it is. For the empty case both checks ask about
        // offset 0, and the loops above do not run.
        EXPECT_EQ(unicode::NextCharacter(bytes, length, length), length);
        EXPECT_EQ(unicode::PreviousCharacter(bytes, length, 0), 0u);
    }
}

TEST(Utf8, ReadsNoFurtherThanTheLengthItIsGiven)
{
    const char text[] = "ab\xC3\xA9";
    // Length 3 leaves out A9, although it is there in memory at index 3. Reading on would give a
    // whole character instead of a replacement.
    EXPECT_EQ(unicode::Decode(text, 3), (std::u32string{U'a', U'b', R}));
    const unicode::Decoded cut = unicode::DecodeAt(text, 3, 2);
    // Cut means that the text ended while the sequence could still have gone on. In the last check
    // the "a" breaks the sequence within the given length, so that one is Malformed.
    EXPECT_EQ(cut.kind, unicode::Decoded::Cut);
    EXPECT_EQ(cut.length, 1u);
    EXPECT_EQ(unicode::DecodeAt(text, 4, 2).kind, unicode::Decoded::Character);
    EXPECT_EQ(unicode::DecodeAt("\xC3"
                                "a",
                                2, 0)
                  .kind,
              unicode::Decoded::Malformed);
}

TEST(Utf8, EncodesWhatItDecodesAndReplacesWhatIsNoCharacter)
{
    for (const Case &c : kCases) {
        // Malformed cases cannot come back as they were: their replacements encode as EF BF BD,
        // whatever bytes stood there before.
        if (!unicode::IsValid(c.bytes.data(), c.bytes.size())) continue;
        SCOPED_TRACE(c.what);
        std::string encoded;
        for (char32_t code : c.expected) unicode::Append(&encoded, code);
        EXPECT_EQ(encoded, c.bytes);
    }
    // The values sit at the edges: D800 and DFFF are the first and last surrogates, and 0x110000
    // is one above the highest code point.
    const struct {
        const char *what;
        char32_t code;
    } notCharacters[] = {{"a high surrogate", 0xD800},
                         {"a low surrogate", 0xDFFF},
                         {"just beyond U+10FFFF", 0x110000},
                         {"far beyond", 0xFFFFFFFF}};
    for (const auto &c : notCharacters) {
        std::string encoded;
        unicode::Append(&encoded, c.code);
        EXPECT_EQ(encoded, "\xEF\xBF\xBD") << c.what;
    }
}

// A long text is checked in blocks: it is valid exactly when decoding it
// needs no replacement, wherever a sequence falls among the blocks.
TEST(Utf8, CheckingAgreesWithTheDecodingOnLongMixedTexts)
{
    // Every first and last character of each length, then what is not one.
    static const char *const kPieces[] = {"a",
                                          " ",
                                          "\xC2\x80",
                                          "\xDF\xBF",
                                          "\xD0\xB6",
                                          "\xE0\xA0\x80",
                                          "\xED\x9F\xBF",
                                          "\xEE\x80\x80",
                                          "\xEF\xBF\xBC",
                                          "\xE6\x97\xA5",
                                          "\xF0\x90\x80\x80",
                                          "\xF4\x8F\xBF\xBF",
                                          "\xF0\x9F\x98\x80",
                                          "\xC0\x80",
                                          "\xC1\xBF",
                                          "\xE0\x9F\xBF",
                                          "\xED\xA0\x80",
                                          "\xF0\x8F\xBF\xBF",
                                          "\xF4\x90\x80\x80",
                                          "\xF5\x80\x80\x80",
                                          "\xF8\x88\x80\x80\x80",
                                          "\xFF",
                                          "\x80",
                                          "\xC3",
                                          "\xE2\x82",
                                          "\xF0\x9F\x98"};
    // The first 13 pieces, indexes 0 to 12, are whole characters and the other 13 are not. A new
    // whole character belongs in the first group, with this count raised. It must not be U+FFFD,
    // which the check below would take for a replacement; the table stops at U+FFFC.
    constexpr int kWholeCharacters = 13;
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 random(20261224);
    auto pick = [&](int low, int high) {
        // Both bounds are included, so pick(0, 40) has 41 outcomes.
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 20000; ++round) {
        // An ASCII run of any length first, so that what follows falls at
        // every place of a block, then mostly characters, now and then a
        // piece that is not one.
        std::string text(static_cast<size_t>(pick(0, 40)), 'x');
        const int pieces = pick(0, 60);
        for (int i = 0; i < pieces; ++i) {
            // One draw in 41 opens the whole table, and half of that is broken, so about one piece
            // in 82 is damaged. Long texts thus turn out valid often enough to test both answers.
            const int last =
                pick(0, 40) == 0 ? static_cast<int>(std::size(kPieces)) - 1 : kWholeCharacters - 1;
            text += kPieces[pick(0, last)];
        }
        // The decoder decides, not the choice of pieces, because neighbours can join: C3 followed
        // by the piece 80 is the valid character U+00C0.
        const bool valid =
            unicode::Decode(text.data(), text.size()).find(R) == std::u32string::npos;
        // ASSERT stops at the first disagreement instead of repeating it over the remaining
        // rounds.
        ASSERT_EQ(unicode::IsValid(text.data(), text.size()), valid)
            << testing::PrintToString(text);
    }
}

}  // namespace
