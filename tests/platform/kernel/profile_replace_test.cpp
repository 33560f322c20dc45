// What a write of the profile replaces, and what it leaves: a profile that is
// a link, a read-only profile, the temporary files of killed writers, and a
// lock that another process holds.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "platform/win32.h"
#include "tests/platform/kernel/temporary_profile.h"

namespace {

TEST(ProfileReplace, WritesThroughALinkToItsTargetWithTheTargetsMode)
{
    TemporaryProfile profile;
    TempFolder elsewhere;
    const std::string target = elsewhere.Write("shared.ini", "[Jestomat]\nDelay=7\n");
    chmod(target.c_str(), 0600);
    std::filesystem::create_directories(profile.ProgramFolder());
    std::filesystem::create_symlink(target, profile.ProfilePath());

    EXPECT_TRUE(WriteProfileStringA("Jestomat", "Delay", "9"));
    EXPECT_TRUE(std::filesystem::is_symlink(profile.ProfilePath())) << "the link stays a link";
    EXPECT_EQ(TempFolder::Read(target), "[Jestomat]\nDelay=9\n");
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(TempFolder::NamesIn(elsewhere.Path()), std::set<std::string>{"shared.ini"});
}

TEST(ProfileReplace, LeavesAReadOnlyProfileAsItWas)
{
    TemporaryProfile profile;
    profile.SetContent("[Jestomat]\nDelay=7\n");
    chmod(profile.ProfilePath().c_str(), 0444);
    EXPECT_FALSE(WriteProfileStringA("Jestomat", "Delay", "5"));
    EXPECT_EQ(profile.Content(), "[Jestomat]\nDelay=7\n");
    struct stat info;
    ASSERT_EQ(stat(profile.ProfilePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
}

// Killed writers leave win.ini.~XXXXXX behind; only plain files of that
// pattern go: a link or a folder of that name is none of the writer's.
TEST(ProfileReplace, RemovesTheTemporaryFilesOfKilledWriters)
{
    TemporaryProfile profile;
    profile.SetContent("[Jestomat]\nDelay=7\n");
    const TempFolder &home = profile.Folder();
    home.Write(TemporaryProfile::ProgramFolderName() + "/win.ini.~a1B2c3",
               std::string(100000, 'x'));
    home.Write(TemporaryProfile::ProgramFolderName() + "/win.ini.~Zz9", "not of the pattern");
    home.Write(TemporaryProfile::ProgramFolderName() + "/win.ini.backup", "the user's own");
    std::filesystem::create_directory(profile.ProgramFolder() / "win.ini.~dir123");
    TempFolder elsewhere;
    const std::string other = elsewhere.Write("other", "kept");
    std::filesystem::create_symlink(other, profile.ProgramFolder() / "win.ini.~link12");

    EXPECT_TRUE(WriteProfileStringA("Jestomat", "Delay", "5"));
    EXPECT_EQ(TempFolder::NamesIn(profile.ProgramFolder()),
              (std::set<std::string>{"win.ini", "win.ini.lock", "win.ini.~Zz9", "win.ini.backup",
                                     "win.ini.~dir123", "win.ini.~link12"}));
    EXPECT_EQ(TempFolder::Read(other), "kept");
}

// Another process takes the lock file's lock and keeps it until told.
TEST(ProfileReplace, GivesUpAfterAboutASecondWhileAnotherProcessHoldsTheLock)
{
    TemporaryProfile profile;
    profile.SetContent("[Jestomat]\nDelay=7\n");
    int toHolder[2], fromHolder[2];
    ASSERT_EQ(pipe(toHolder), 0);
    ASSERT_EQ(pipe(fromHolder), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        int fd = open((profile.ProfilePath() + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
        char byte = flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        (void)!write(fromHolder[1], &byte, 1);
        (void)!read(toHolder[0], &byte, 1);
        _exit(0);
    }
    char locked = 0;
    ASSERT_EQ(read(fromHolder[0], &locked, 1), 1);
    ASSERT_EQ(locked, 'y');

    const auto start = std::chrono::steady_clock::now();
    const BOOL written = WriteProfileStringA("Jestomat", "Delay", "5");
    const auto waited = std::chrono::steady_clock::now() - start;
    (void)!write(toHolder[1], "x", 1);
    waitpid(holder, nullptr, 0);

    EXPECT_FALSE(written);
    EXPECT_EQ(profile.Content(), "[Jestomat]\nDelay=7\n");
    // The bound is about a second; the upper limit only tells a wait that
    // ends from one that lasts as long as the lock is held.
    EXPECT_GE(waited, std::chrono::milliseconds(500));
    EXPECT_LT(waited, std::chrono::seconds(10));
    EXPECT_TRUE(WriteProfileStringA("Jestomat", "Delay", "5")) << "the lock is free again";
}

}  // namespace
