// Resource text in UTF-16, read into UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "platform/unicode/utf16.h"

namespace {

// Converts short UTF-16 strings and compares the UTF-8 bytes case by case. A surrogate pair
// becomes one four-byte character; a surrogate without its partner becomes U+FFFD, the bytes EF BF
// BD, and the letter after it is kept.
TEST(Utf16, PairsSurrogatesAndReplacesThoseWithoutTheirOther)
{
    const struct {
        const char *what;
        std::u16string units;
        std::string utf8;
    } cases[] = {
        {"ASCII", u"OK", "OK"},
        {"accents and the euro", u"\u00E9\u20AC", "\xC3\xA9\xE2\x82\xAC"},
        {"a pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"a high surrogate alone at the end", std::u16string(1, u'\xD83D'), "\xEF\xBF\xBD"},
        {"a high surrogate before a letter", std::u16string{u'\xD83D', u'a'},
         "\xEF\xBF\xBD"
         "a"},
        {"a low surrogate alone", std::u16string{u'\xDE00', u'a'},
         "\xEF\xBF\xBD"
         "a"},
    };
    for (const auto &c : cases) {
        // The count bounds the reading, so a high surrogate in last place has no next unit to look
        // at.
        EXPECT_EQ(unicode::Utf8FromUtf16(reinterpret_cast<const uint16_t *>(c.units.data()),
                                         c.units.size()),
                  c.utf8)
            << c.what;
    }
}

}  // namespace
