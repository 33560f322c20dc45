// Finding and setting entries in the text of a profile file.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/profile_text.h"

namespace {

using namespace std::string_literals;

// These tests work on strings alone, with no file involved. Lookups run over a table of texts,
// where a missing entry and an empty value are different results. For writes, PlanProfileWrite
// gives an edit, Applied carries it out on the old text, and the result must match byte for byte
// and also read back through FindProfileValue. The last test covers the names and values that are
// refused because they would not survive that round trip.
struct LookupCase {
    const char *name;
    std::string text;
    std::optional<std::string> value;  // nothing: the entry is missing
};

TEST(FindProfileValue, FindsTheEntryByTheRulesOfWinIni)
{
    // Some rules meet in one text: a header without ']' takes its name from the rest of the line,
    // and only the outer pair of equal quotes is removed, so \" 7 \" keeps its inner blanks. In
    // "[Jestomat]\nX=1\n[Jestomat]\nDelay=7" the search ends with the first section, so Delay is
    // missing. The s suffix keeps the zero byte in the value.
    const std::vector<LookupCase> cases = {
        {"plain", "[Jestomat]\nDelay=7\n", "7"},
        {"names in any case", "[JESTOMAT]\ndelay=7\n", "7"},
        {"blanks around names and value", "  [ Jestomat ]  \n \tDelay\t = 7 \t\n", "7"},
        {"CR LF line ends", "[Jestomat]\r\nDelay=7\r\n", "7"},
        {"no final line end", "[Jestomat]\nDelay=7", "7"},
        {"empty value", "[Jestomat]\nDelay=\n", ""},
        {"blank value", "[Jestomat]\nDelay=   \n", ""},
        {"double quotes removed", "[Jestomat]\nDelay=\" 7 \"\n", " 7 "},
        {"single quotes removed", "[Jestomat]\nDelay='7'\n", "7"},
        {"unmatched quotes kept", "[Jestomat]\nDelay=\"7'\n", "\"7'"},
        {"a lone quote kept", "[Jestomat]\nDelay=\"\n", "\""},
        {"value holds '='", "[Jestomat]\nDelay=a=b\n", "a=b"},
        {"header without ']'", "[Jestomat\nDelay=7\n", "7"},
        {"text after ']' ignored", "[Jestomat] ; note\nDelay=7\n", "7"},
        {"first of two keys", "[Jestomat]\nDelay=1\nDelay=2\n", "1"},
        {"after other sections", "[A]\nDelay=1\n[Jestomat]\nX=0\nDelay=2\n[B]\nDelay=3\n", "2"},
        {"bytes from 0x80 and zero bytes", "[Jestomat]\nDelay=\xE9\0x\n"s, "\xE9\0x"s},
        {"missing section", "[Other]\nDelay=7\n", std::nullopt},
        {"missing key", "[Jestomat]\nOther=7\n", std::nullopt},
        {"key is only a prefix", "[Jestomat]\nDelays=7\n", std::nullopt},
        {"key of the next section", "[Jestomat]\n[Other]\nDelay=7\n", std::nullopt},
        {"key before any section", "Delay=7\n[Jestomat]\n", std::nullopt},
        {"only the first section of a name counts", "[Jestomat]\nX=1\n[Jestomat]\nDelay=7\n",
         std::nullopt},
        {"comment line", "[Jestomat]\n;Delay=7\n", std::nullopt},
        {"line without '='", "[Jestomat]\nDelay\n", std::nullopt},
        {"empty text", "", std::nullopt},
    };
    for (const LookupCase &c : cases) {
        // The result is a view, so it is copied to a string before comparing; the copy is made
        // only when something was found, which keeps "missing" apart from "empty".
        std::optional<std::string_view> found = FindProfileValue(c.text, "Jestomat", "Delay");
        std::optional<std::string> value;
        if (found) value = std::string(*found);
        EXPECT_EQ(value, c.value) << c.name;
    }
}

struct WriteCase {
    const char *name;
    std::string before;
    std::string after;
};

// The edit replaces the bytes from From up to, but not including, To. With From 17, To 18 and "5"
// to insert, "[Jestomat]\nDelay=7\n" gets Delay=5; equal offsets insert without removing anything.
// To may not lie beyond the end of the text, or substr throws.
std::string Applied(const std::string &text, const ProfileEdit &edit)
{
    return text.substr(0, edit.From) + edit.Insert + text.substr(edit.To);
}

TEST(PlanProfileWrite, ChangesOnlyTheEntryAndKeepsEveryOtherByte)
{
    // A new key goes after the section's last entry but before the blank lines that follow, so the
    // gap to the next section stays. Added lines use the line end the file already has, and a last
    // line without one gets it first: "[Jestomat]\r\nA=1" becomes
    // "[Jestomat]\r\nA=1\r\nDelay=5\r\n". A lone CR at the end is completed with an LF.
    const std::vector<WriteCase> cases = {
        {"empty text", "", "[Jestomat]\nDelay=5\n"},
        {"value replaced", "[Jestomat]\nDelay=7\n", "[Jestomat]\nDelay=5\n"},
        {"blanks, case, CR LF and other lines kept",
         "; mine\r\n[jestomat]\r\n  delay = 7  \r\nOther=x\r\nodd line\r\n",
         "; mine\r\n[jestomat]\r\n  delay = 5  \r\nOther=x\r\nodd line\r\n"},
        {"quoted value replaced whole", "[Jestomat]\nDelay=\"7\"\n", "[Jestomat]\nDelay=5\n"},
        {"empty value filled", "[Jestomat]\nDelay=\n", "[Jestomat]\nDelay=5\n"},
        {"value on the last line without line end", "[Jestomat]\nDelay=77", "[Jestomat]\nDelay=5"},
        {"key added after the section's last entry", "[Jestomat]\nA=1\n\n[Other]\nB=2\n",
         "[Jestomat]\nA=1\nDelay=5\n\n[Other]\nB=2\n"},
        {"key added to a header without line end", "[Jestomat]", "[Jestomat]\nDelay=5\n"},
        {"key added after a last line without line end", "[Jestomat]\r\nA=1",
         "[Jestomat]\r\nA=1\r\nDelay=5\r\n"},
        {"key added after a CR whose LF is missing", "[Jestomat]\r", "[Jestomat]\r\nDelay=5\n"},
        {"section added at the end", "[Other]\nB=2\n", "[Other]\nB=2\n[Jestomat]\nDelay=5\n"},
        {"section added with CR LF", "[Other]\r\nB=2\r\n",
         "[Other]\r\nB=2\r\n[Jestomat]\r\nDelay=5\r\n"},
        {"section added after a last line without line end", "[Other]\nB=2",
         "[Other]\nB=2\n[Jestomat]\nDelay=5\n"},
        {"binary bytes elsewhere kept", "\xFF\0\x01\n[Jestomat]\nDelay=7\n\0"s,
         "\xFF\0\x01\n[Jestomat]\nDelay=5\n\0"s},
    };
    for (const WriteCase &c : cases) {
        std::string after = Applied(c.before, PlanProfileWrite(c.before, "Jestomat", "Delay", "5"));
        EXPECT_EQ(after, c.after) << c.name;
        // The right bytes alone are not enough: the reader has to find the new value in them, so
        // that both functions agree on the format.
        EXPECT_EQ(FindProfileValue(after, "Jestomat", "Delay"),
                  std::optional<std::string_view>("5"))
            << c.name;
    }
}

// Each refused text would be read differently from what was meant. A CR or LF ends the line, ']'
// ends the section's name early, '=' in a key moves the start of the value, and a key starting
// with '[' or ';' turns its line into a header or a comment.
TEST(IsWritableProfileEntry, RefusesWhatWouldNotReadBackAsWritten)
{
    EXPECT_TRUE(IsWritableProfileEntry("Jestomat", "Delay", "5"));
    // An empty value is allowed, since it reads back as empty and not as missing.
    EXPECT_TRUE(IsWritableProfileEntry("Jestomat", "Delay", ""));
    EXPECT_FALSE(IsWritableProfileEntry("Jestomat", "Delay", "5\n[Other]"));
    EXPECT_FALSE(IsWritableProfileEntry("Jestomat", "Delay", "5\r"));
    EXPECT_FALSE(IsWritableProfileEntry("Jesto\nmat", "Delay", "5"));
    EXPECT_FALSE(IsWritableProfileEntry("Jestomat", "De\nlay", "5"));
    EXPECT_FALSE(IsWritableProfileEntry("Jest]omat", "Delay", "5"));
    EXPECT_FALSE(IsWritableProfileEntry("Jestomat", "De=lay", "5"));
    EXPECT_FALSE(IsWritableProfileEntry("Jestomat", "[Delay", "5"));
    // Blanks before a key are skipped when reading, so a ';' behind them still makes a comment.
    EXPECT_FALSE(IsWritableProfileEntry("Jestomat", " ;Delay", "5"));
}

}  // namespace
