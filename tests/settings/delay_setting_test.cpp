// The delay setting against a real profile: our layer's profile file on
// Linux, the real WIN.INI on Windows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "settings/delay_setting.h"
#include "tests/support/test_profile.h"

namespace {

// Asks the profile directly, so the checks don't depend on the code under test. An absent entry
// comes back as "(missing)", which keeps it apart from an entry whose value is empty.
std::string StoredEntry()
{
    char text[64];
    GetProfileStringA("Jestomat", "Delay", "(missing)", text, sizeof text);
    return text;
}

// One entry of the profile before the test.
struct StoredLine {
    const char *section;
    const char *key;
    const char *value;
};

// The stored Delay entry.
StoredLine DelayOf(const char *value) { return {"Jestomat", "Delay", value}; }

// One stored entry and what a load must make of it: the two fields of Delay, the entry found
// afterwards, and whether the load wrote to the profile.
struct LoadCase {
    const char *name;
    std::optional<StoredLine> stored;  // nothing: no entry at all
    int32_t seconds;
    int32_t noAutoExit;
    std::string entryAfter;
    bool written;
};

TEST(LoadDelaySetting, SettlesEveryStoredEntry)
{
    // Numbers from 1 to 65 are kept and other entries fall back to 5, while None in any letter
    // case sets the flag and keeps 5 seconds. An accepted entry stays as it was spelled, so "7s"
    // is not rewritten as "7". The row "000042" expects 4, which is what its first five
    // characters, 00004, give.
    const std::vector<LoadCase> cases = {
        {"no entry", std::nullopt, 5, 0, "5", true},
        {"no section", StoredLine{"Other", "Delay", "9"}, 5, 0, "5", true},
        {"no key", StoredLine{"Jestomat", "Other", "9"}, 5, 0, "5", true},
        {"Error", DelayOf("Error"), 5, 0, "5", true},
        {"error", DelayOf("error"), 5, 0, "5", true},
        {"5", DelayOf("5"), 5, 0, "5", false},
        {"1", DelayOf("1"), 1, 0, "1", false},
        {"65", DelayOf("65"), 65, 0, "65", false},
        {"66", DelayOf("66"), 5, 0, "5", true},
        {"0", DelayOf("0"), 5, 0, "5", true},
        {"-7", DelayOf("-7"), 5, 0, "5", true},
        {"None", DelayOf("None"), 5, 1, "None", false},
        {"NONE", DelayOf("NONE"), 5, 1, "NONE", false},
        {"none", DelayOf("none"), 5, 1, "none", false},
        {"Nonesuch", DelayOf("Nonesuch"), 5, 0, "5", true},
        {"7s", DelayOf("7s"), 7, 0, "7s", false},
        {"+30", DelayOf("+30"), 30, 0, "+30", false},
        {"abc", DelayOf("abc"), 5, 0, "5", true},
        {"empty value", DelayOf(""), 5, 0, "5", true},
        {"000042", DelayOf("000042"), 4, 0, "000042", false},
        {"123456", DelayOf("123456"), 5, 0, "5", true},
    };
    for (const LoadCase &c : cases) {
        TestProfile profile;
        if (c.stored) profile.Set(c.stored->section, c.stored->key, c.stored->value);
        // No row expects 42 seconds, and the flag starts as the opposite of the expected one, so a
        // field the load forgets to set fails the check.
        Delay = {42, c.noAutoExit ? 0 : 1};

        LoadDelaySetting();

        EXPECT_EQ(Delay.DelaySeconds, c.seconds) << c.name;
        EXPECT_EQ(Delay.NoAutoExit, c.noAutoExit) << c.name;
        EXPECT_EQ(StoredEntry(), c.entryAfter) << c.name;
        // The entry alone can't show this: writing "5" over a stored "5" would leave the same
        // text.
        EXPECT_EQ(profile.WrittenSinceLastAsked(), c.written) << c.name;
    }
}

TEST(LoadDelaySetting, FirstStartWritesTheDefaultAndTheSecondWritesNothing)
{
    TestProfile profile;
    LoadDelaySetting();
    EXPECT_EQ(StoredEntry(), "5");
    // Asking here also starts a new period, so the question after the second load covers that load
    // alone.
    EXPECT_TRUE(profile.WrittenSinceLastAsked());
    LoadDelaySetting();
    EXPECT_FALSE(profile.WrittenSinceLastAsked());
    EXPECT_EQ(Delay.DelaySeconds, 5);
}

struct ConfirmCase {
    const char *name;
    int32_t noAutoExit;
    const char *field;
    int accepted;
    int32_t seconds;           // afterwards
    const char *entryWritten;  // null: nothing written
};

TEST(ApplyDelayInput, ConfirmingTheDialogSettlesAndSavesTheDelay)
{
    // A valid delay that no row enters and that is not the default 5, so a refused input that
    // changed it would show.
    const int32_t kBefore = 42;
    // With the flag set the text is ignored and the delay becomes 5. Otherwise the number is saved
    // and not the typed text: "007" is stored as "7".
    const std::vector<ConfirmCase> cases = {
        {"no auto exit, any text", 1, "abc", 1, 5, "None"},
        {"no auto exit, empty", 1, "", 1, 5, "None"},
        {"1", 0, "1", 1, 1, "1"},
        {"65", 0, "65", 1, 65, "65"},
        {"007", 0, "007", 1, 7, "7"},
        {"7s", 0, "7s", 1, 7, "7"},
        {"+12", 0, "+12", 1, 12, "12"},
        {"a space and 9", 0, " 9", 1, 9, "9"},
        {"empty", 0, "", 0, kBefore, nullptr},
        {"three spaces", 0, "   ", 0, kBefore, nullptr},
        {"0", 0, "0", 0, kBefore, nullptr},
        {"66", 0, "66", 0, kBefore, nullptr},
        {"-5", 0, "-5", 0, kBefore, nullptr},
        {"abc", 0, "abc", 0, kBefore, nullptr},
    };
    for (const ConfirmCase &c : cases) {
        TestProfile profile;
        Delay = {kBefore, c.noAutoExit};

        int accepted = ApplyDelayInput(c.field);
        if (accepted) SaveDelaySetting();

        EXPECT_EQ(accepted, c.accepted) << c.name;
        EXPECT_EQ(Delay.DelaySeconds, c.seconds) << c.name;
        EXPECT_EQ(Delay.NoAutoExit, c.noAutoExit) << c.name;
        // Each case has a fresh profile, so a refused input must leave no entry at all.
        EXPECT_EQ(StoredEntry(), c.entryWritten != nullptr ? c.entryWritten : "(missing)")
            << c.name;
        EXPECT_EQ(profile.WrittenSinceLastAsked(), c.entryWritten != nullptr) << c.name;
    }
}

}  // namespace
