// GetProfileStringA and WriteProfileStringA over a real win.ini.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "tests/platform/kernel/temporary_profile.h"

namespace {

using namespace std::string_literals;

// The tests drive the profile calls against real files: they put text in a temporary win.ini, make
// a call, then compare the returned text or the file's bytes. ReadDelay is the shared way to read
// one entry, with "Error" as the default that shows the entry was not found. Writing is checked
// through the file's content, its mode and the files left in its folder, and also under a file
// size limit and with several processes at once. The limit and the signal handling belong to the
// whole process, so the test that changes them puts them back before its checks.
std::string ReadDelay(DWORD size, DWORD *copied = nullptr)
{
    // Filled with '#' instead of zeros, so the zero that ends the returned text is one the call
    // wrote.
    std::vector<char> buffer(size + 1, '#');
    DWORD result = GetProfileStringA("Jestomat", "Delay", "Error", buffer.data(), size);
    if (copied != nullptr) *copied = result;
    return buffer.data();
}

// The expected text serves twice: as the buffer's content and, by its length, as the count the
// call returns.
struct ReadCase {
    const char *name;
    std::optional<std::string> file;  // nothing: no profile file at all
    DWORD size;
    std::string text;
};

TEST(GetProfileString, CopiesTheValueOrTheDefaultCutToTheBuffer)
{
    // A size of 6 holds five characters and the zero, so "123456" gives "12345" and a count of 5.
    // The s suffix keeps the zero bytes inside the literals; without it the binary file's text
    // would end at its first byte and be empty.
    const std::vector<ReadCase> cases = {
        {"no file", std::nullopt, 6, "Error"},
        {"no section", "[Other]\nDelay=7\n", 6, "Error"},
        {"no key", "[Jestomat]\nOther=7\n", 6, "Error"},
        {"value", "[Jestomat]\nDelay=65\n", 6, "65"},
        {"empty value", "[Jestomat]\nDelay=\n", 6, ""},
        {"value cut to size less one", "[Jestomat]\nDelay=123456\n", 6, "12345"},
        {"default cut to size less one", std::nullopt, 3, "Er"},
        {"size one", "[Jestomat]\nDelay=7\n", 1, ""},
        {"zero byte ends the value", "[Jestomat]\nDelay=4\0 2\n"s, 6, "4"},
        {"binary file", "\0\xFF\x1A\r\r\n[Jestomat]\r\nDelay=9\r\n\0\0"s, 6, "9"},
    };
    for (const ReadCase &c : cases) {
        // A new profile for each case, so that the "no file" cases don't find a file an earlier
        // case wrote.
        TemporaryProfile profile;
        if (c.file) profile.SetContent(*c.file);
        DWORD copied = 0;
        EXPECT_EQ(ReadDelay(c.size, &copied), c.text) << c.name;
        EXPECT_EQ(copied, c.text.size()) << c.name;
    }
}

TEST(GetProfileString, ReadsTheFileAfreshOnEveryCall)
{
    TemporaryProfile profile;
    profile.SetContent("[Jestomat]\nDelay=7\n");
    EXPECT_EQ(ReadDelay(6), "7");
    // The new text has the same length as the old and comes right after it, so a kept copy checked
    // by file size alone would still answer "7".
    profile.SetContent("[Jestomat]\nDelay=8\n");
    EXPECT_EQ(ReadDelay(6), "8");
}

TEST(GetProfileString, ReadsAHugeLineAndFindsWhatFollowsIt)
{
    TemporaryProfile profile;
    // One line of over 8 MiB, then a last line without a line end: the reader may neither cut the
    // long line nor lose the entry behind it.
    profile.SetContent("[Jestomat]\nNote=" + std::string(8 << 20, 'x') + "\nDelay=7");
    EXPECT_EQ(ReadDelay(6), "7");
}

TEST(GetProfileString, GivesTheDefaultWhenTheProfileIsNoFile)
{
    TemporaryProfile profile;
    // A folder takes the place of win.ini itself. It exists but can't be read as a file, so
    // reading falls back to the default and writing fails.
    std::filesystem::create_directories(profile.ProfilePath());
    EXPECT_EQ(ReadDelay(6), "Error");
    EXPECT_FALSE(WriteProfileStringA("Jestomat", "Delay", "5"));
}

TEST(GetProfileString, SurvivesNullArguments)
{
    TemporaryProfile profile;
    profile.SetContent("[Jestomat]\nDelay=7\n");
    char buffer[6] = "#####";
    EXPECT_EQ(GetProfileStringA(nullptr, "Delay", "Error", buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetProfileStringA("Jestomat", nullptr, "Error", buffer, sizeof buffer), 0u);
    // The section is missing, so the default is needed, and a null default counts as an empty one.
    EXPECT_EQ(GetProfileStringA("Other", "Delay", nullptr, buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetProfileStringA("Jestomat", "Delay", "Error", nullptr, 6), 0u);
    EXPECT_FALSE(WriteProfileStringA(nullptr, "Delay", "5"));
    EXPECT_FALSE(WriteProfileStringA("Jestomat", nullptr, "5"));
    EXPECT_FALSE(WriteProfileStringA("Jestomat", "Delay", nullptr));
    // None of the three refused writes may touch the file.
    EXPECT_EQ(profile.Content(), "[Jestomat]\nDelay=7\n");
}

TEST(WriteProfileString, CreatesTheFoldersTheFileAndTheSection)
{
    TempFolder home;
    // Neither a nor a/b exists yet, so the write has to create the whole chain of folders.
    ScopedEnvironment config("XDG_CONFIG_HOME", (home.Path() / "a/b").c_str());
    EXPECT_TRUE(WriteProfileStringA("Jestomat", "Delay", "5"));
    EXPECT_EQ(
        TempFolder::Read(home.File("a/b/" + TemporaryProfile::ProgramFolderName() + "/win.ini")),
        "[Jestomat]\nDelay=5\n");
    EXPECT_EQ(ReadDelay(6), "5");
}

TEST(WriteProfileString, KeepsEveryOtherLineByteForByte)
{
    TemporaryProfile profile;
    profile.SetContent(
        "; user's notes\r\n[windows]\r\nload=\r\n\r\n[JESTOMAT]\r\ndelay = 7 \r\n"
        "Colour=red\r\nstray words\r\n");
    // The entry is matched in any case, and only the characters of its value change: "delay = 7 "
    // becomes "delay = None " with its blanks kept. Width then goes below the section's last line,
    // Fonts becomes a new section at the end, and the added lines take the file's CR LF.
    EXPECT_TRUE(WriteProfileStringA("Jestomat", "Delay", "None"));
    EXPECT_TRUE(WriteProfileStringA("Jestomat", "Width", "600"));
    EXPECT_TRUE(WriteProfileStringA("Fonts", "Face", "Sans"));
    EXPECT_EQ(profile.Content(),
              "; user's notes\r\n[windows]\r\nload=\r\n\r\n[JESTOMAT]\r\ndelay = None \r\n"
              "Colour=red\r\nstray words\r\nWidth=600\r\n[Fonts]\r\nFace=Sans\r\n");
}

TEST(WriteProfileString, RefusesLineEndsThatWouldForgeOtherEntries)
{
    TemporaryProfile profile;
    profile.SetContent("[Jestomat]\nDelay=7\n");
    // Written as it stands, this value would end its own line and add a section and a key after
    // it.
    EXPECT_FALSE(WriteProfileStringA("Jestomat", "Delay", "5\n[Other]\nKey=forged"));
    EXPECT_EQ(profile.Content(), "[Jestomat]\nDelay=7\n");
}

TEST(WriteProfileString, KeepsThePermissionsOfTheFileItReplaces)
{
    TemporaryProfile profile;
    profile.SetContent("[Jestomat]\nDelay=7\n");
    chmod(profile.ProfilePath().c_str(), 0640);
    EXPECT_TRUE(WriteProfileStringA("Jestomat", "Delay", "5"));
    struct stat info;
    ASSERT_EQ(stat(profile.ProfilePath().c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type, which st_mode also holds.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// The files of the profile's folder other than win.ini and its lock file.
std::vector<std::string> StrayFiles(const TemporaryProfile &profile)
{
    std::vector<std::string> stray;
    for (const auto &entry : std::filesystem::directory_iterator(profile.ProgramFolder())) {
        std::string name = entry.path().filename().string();
        if (name != "win.ini" && name != "win.ini.lock") stray.push_back(name);
    }
    return stray;
}

TEST(WriteProfileString, LeavesTheOldProfileWholeWhenTheDiskIsFull)
{
    TemporaryProfile profile;
    // About 4100 bytes, well over the limit of 1024 set below, so the rewritten profile can't fit.
    const std::string old = "[Jestomat]\nDelay=7\n" + std::string(4096, ';') + "\n";
    profile.SetContent(old);
    // A file size limit makes writes fail as a full disk does.
    rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit goes down; a process without privileges could not raise a lowered hard
    // limit again.
    small.rlim_cur = 1024;
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error instead,
    // so it must be ignored before the limit is set.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is only stored here and checked once the limit is lifted, since the limit would
    // also hit test output that goes to a file.
    BOOL written = WriteProfileStringA("Jestomat", "Delay", "5");
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(profile.Content(), old);
    EXPECT_TRUE(StrayFiles(profile).empty());
}

TEST(WriteProfileString, TwoProcessesWritingAtOnceLoseNeithersEntries)
{
    TemporaryProfile profile;
    // Four writers with 25 keys each add 100 different entries to one file. A write based on text
    // read before another's change landed would drop that entry.
    const int kWriters = 4;
    const int kKeysEach = 25;
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            for (int k = 0; k < kKeysEach; ++k) {
                std::string key = "Key" + std::to_string(w) + "_" + std::to_string(k);
                // The call stands before "&& ok", so the remaining keys are still written after a
                // failure.
                ok = WriteProfileStringA("Jestomat", key.c_str(), std::to_string(k).c_str()) && ok;
            }
            // Ends the child without running destructors or exit handlers, and keeps it from going
            // on with the parent's part of the test.
            _exit(ok ? 0 : 1);
        }
        writers.push_back(pid);
    }
    for (pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int w = 0; w < kWriters; ++w) {
        for (int k = 0; k < kKeysEach; ++k) {
            std::string key = "Key" + std::to_string(w) + "_" + std::to_string(k);
            // Exactly fits "missing", seven characters and the zero.
            char value[8];
            GetProfileStringA("Jestomat", key.c_str(), "missing", value, sizeof value);
            EXPECT_EQ(std::string(value), std::to_string(k)) << key;
        }
    }
    EXPECT_TRUE(StrayFiles(profile).empty());
}

struct LocationCase {
    const char *name;
    const char *configHome;  // null: unset
    const char *expected;    // the folder above the program's, relative to the home folder
};

TEST(ProfileLocation, FollowsXdgConfigHomeOnlyWhenItIsAnAbsolutePath)
{
    TempFolder home;
    ScopedEnvironment homeVariable("HOME", home.Path().c_str());
    const std::string absolute = (home.Path() / "elsewhere").string();
    const std::vector<LocationCase> cases = {
        {"unset", nullptr, ".config"},
        {"empty", "", ".config"},
        {"relative", "relative/config", ".config"},
        {"absolute", absolute.c_str(), "elsewhere"},
    };
    for (const LocationCase &c : cases) {
        // Three cases expect the same folder, so what an earlier case wrote must go first or it
        // would pass for this one's result.
        std::filesystem::remove_all(home.Path() / ".config");
        std::filesystem::remove_all(home.Path() / "elsewhere");
        ScopedEnvironment config("XDG_CONFIG_HOME", c.configHome);
        EXPECT_TRUE(WriteProfileStringA("Jestomat", "Delay", "5")) << c.name;
        const std::string path =
            std::string(c.expected) + "/" + TemporaryProfile::ProgramFolderName() + "/win.ini";
        EXPECT_EQ(TempFolder::Read(home.File(path)), "[Jestomat]\nDelay=5\n") << c.name;
    }
}

}  // namespace
