// The delay setting against a real profile file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "settings/delay_setting.h"
#include "tests/profile/temporary_profile.h"

namespace {

// The identity of the profile file on disk; every write replaces the file,
// so a changed identity tells that the entry was written.
std::optional<ino_t> FileIdentity(const std::string &path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return std::nullopt;
    return info.st_ino;
}

std::string StoredEntry()
{
    char text[64];
    GetProfileStringA("Jestomat", "Delay", "(missing)", text, sizeof text);
    return text;
}

struct LoadCase {
    const char *name;
    std::optional<std::string> profile;  // nothing: no profile file
    int32_t seconds;
    int32_t noAutoExit;
    std::string entryAfter;
    bool written;
};

TEST(LoadDelaySetting, SettlesEveryStoredEntry)
{
    const std::vector<LoadCase> cases = {
        {"no profile", std::nullopt, 5, 0, "5", true},
        {"no section", "[Other]\nDelay=9\n", 5, 0, "5", true},
        {"no key", "[Jestomat]\nOther=9\n", 5, 0, "5", true},
        {"Error", "[Jestomat]\nDelay=Error\n", 5, 0, "5", true},
        {"error", "[Jestomat]\nDelay=error\n", 5, 0, "5", true},
        {"5", "[Jestomat]\nDelay=5\n", 5, 0, "5", false},
        {"1", "[Jestomat]\nDelay=1\n", 1, 0, "1", false},
        {"65", "[Jestomat]\nDelay=65\n", 65, 0, "65", false},
        {"66", "[Jestomat]\nDelay=66\n", 5, 0, "5", true},
        {"0", "[Jestomat]\nDelay=0\n", 5, 0, "5", true},
        {"-7", "[Jestomat]\nDelay=-7\n", 5, 0, "5", true},
        {"None", "[Jestomat]\nDelay=None\n", 5, 1, "None", false},
        {"NONE", "[Jestomat]\nDelay=NONE\n", 5, 1, "NONE", false},
        {"none", "[Jestomat]\nDelay=none\n", 5, 1, "none", false},
        {"Nonesuch", "[Jestomat]\nDelay=Nonesuch\n", 5, 0, "5", true},
        {"7s", "[Jestomat]\nDelay=7s\n", 7, 0, "7s", false},
        {"+30", "[Jestomat]\nDelay=+30\n", 30, 0, "+30", false},
        {"abc", "[Jestomat]\nDelay=abc\n", 5, 0, "5", true},
        {"empty value", "[Jestomat]\nDelay=\n", 5, 0, "5", true},
        {"000042", "[Jestomat]\nDelay=000042\n", 4, 0, "000042", false},
        {"123456", "[Jestomat]\nDelay=123456\n", 5, 0, "5", true},
    };
    for (const LoadCase &c : cases) {
        TemporaryProfile profile;
        if (c.profile) profile.SetContent(*c.profile);
        std::optional<ino_t> before = FileIdentity(profile.ProfilePath());
        Delay = {42, c.noAutoExit ? 0 : 1};

        LoadDelaySetting();

        EXPECT_EQ(Delay.DelaySeconds, c.seconds) << c.name;
        EXPECT_EQ(Delay.NoAutoExit, c.noAutoExit) << c.name;
        EXPECT_EQ(StoredEntry(), c.entryAfter) << c.name;
        EXPECT_EQ(FileIdentity(profile.ProfilePath()) != before, c.written) << c.name;
    }
}

TEST(LoadDelaySetting, FirstStartWritesTheDefaultAndTheSecondWritesNothing)
{
    TemporaryProfile profile;
    LoadDelaySetting();
    EXPECT_EQ(profile.Content(), "[Jestomat]\nDelay=5\n");
    std::optional<ino_t> first = FileIdentity(profile.ProfilePath());
    LoadDelaySetting();
    EXPECT_EQ(FileIdentity(profile.ProfilePath()), first);
    EXPECT_EQ(Delay.DelaySeconds, 5);
}

struct ConfirmCase {
    const char *name;
    int32_t noAutoExit;
    const char *field;
    int accepted;
    int32_t seconds;  // afterwards
    const char *entryWritten;  // null: nothing written
};

TEST(ApplyDelayInput, ConfirmingTheDialogSettlesAndSavesTheDelay)
{
    const int32_t kBefore = 42;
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
        TemporaryProfile profile;
        Delay = {kBefore, c.noAutoExit};

        int accepted = ApplyDelayInput(c.field);
        if (accepted) SaveDelaySetting();

        EXPECT_EQ(accepted, c.accepted) << c.name;
        EXPECT_EQ(Delay.DelaySeconds, c.seconds) << c.name;
        EXPECT_EQ(Delay.NoAutoExit, c.noAutoExit) << c.name;
        if (c.entryWritten != nullptr) EXPECT_EQ(StoredEntry(), c.entryWritten) << c.name;
        else EXPECT_FALSE(FileIdentity(profile.ProfilePath())) << c.name;
    }
}

}  // namespace
