// Windows: which taglines are read as UTF-8 rather than in the ANSI code
// page, and how such a tagline is cut to the box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/tagline_layout.h"
#include "app/utf8_tagline_text.h"

namespace {

TEST(Utf8TaglineText, IsTextOfValidUtf8WithABytePastAscii)
{
    const struct {
        const char *name;
        const char *text;
        bool utf8;
    } cases[] = {
        {"ASCII", "Hello, world", false},
        {"empty", "", false},
        {"UTF-8 letters",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         true},
        {"Windows-1252 letters",
         "Gr\xFC\xDF"
         "e",
         false},
        {"UTF-8 Cyrillic and an emoji", "\xD0\x9F\xD1\x80\xD0\xB8 \xF0\x9F\x98\x80", true},
        {"UTF-8 cut short at the end", "Gr\xC3\xBC\xC3", false},
        {"a stray continuation byte", "caf\xC3\xA9 \xA9", false},
        {"an overlong slash",
         "a\xC0\xAF"
         "b",
         false},
        {"a UTF-16 surrogate written as UTF-8",
         "a\xED\xA0\x80"
         "b",
         false},
    };
    for (const auto &c : cases) EXPECT_EQ(IsUtf8TaglineText(c.text), c.utf8) << c.name;
}

// Each UTF-8 character 7 pixels wide, whatever its length in bytes.
SIZE SevenPixelsACharacter(const char *text, int length, void *)
{
    int characters = 0;
    for (int i = 0; i < length; ++i)
        characters += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    return {characters * 7, 16};
}

TEST(Utf8TaglineText, IsCutByWholeCharacters)
{
    // 579 pixels hold 82 characters of 7 pixels.
    const struct {
        const char *name;
        std::string character;
    } cases[] = {{"two-byte", "\xD0\xB6"},
                 {"three-byte", "\xE2\x82\xAC"},
                 {"four-byte", "\xF0\x9F\x98\x80"}};
    for (const auto &c : cases) {
        std::string text;
        for (int i = 0; i < 100; ++i) text += c.character;
        FitDisplayText(text.data(), SevenPixelsACharacter, nullptr, Utf8CharacterBefore);
        EXPECT_EQ(std::strlen(text.c_str()), 82 * c.character.size()) << c.name;
        EXPECT_TRUE(IsUtf8TaglineText(text.c_str())) << c.name;
    }
}

}  // namespace
