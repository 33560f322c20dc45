// Per-user copies of the files in the program's folder. A probe program,
// copied into a folder of the test's own, acts on files beside itself; it runs
// as a user who may not write that folder (the user "nobody" when the tests
// run as root, else the test's user with the folder made read-only), with a
// home folder of the test's own.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/kernel/virtual_store.h"
#include "tests/store/store_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/executable_path.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test lays out files with Original, runs one probe command per Run in a forked child, and
// then checks what the probe printed, the bytes left in the program's folder and the copies under
// the home folder. Runs share nothing but the disk, so a later one sees what an earlier one wrote.
// The fixture's fields program, dataHome and userOwnsProgram steer the runs that follow.
// SystemLocationCopies reuses the fixture with the program placed under /usr, while Location asks
// the path rule directly in the test's own process.
constexpr uid_t kNobody = 65534;

// Decides how Run keeps the probe out of the folder: a read-only mode does not stop root, so there
// the child has to change its user instead.
bool RunningAsRoot() { return geteuid() == 0; }

class PerUserCopies : public testing::Test {
protected:
    // Root matters only when the tests run as root. Otherwise the child stays the test's user
    // either way, and Root merely leaves the folder unsealed.
    enum class As { User, Root };

    void SetUp() override
    {
        fs::create_directories(program);
        fs::create_directory(home);
        // The probe looks for its files beside its own executable, so copying it makes `program`
        // the folder under test. Its name "probe" also appears in the path that CopyFolder builds.
        fs::copy_file(ExecutablePath().parent_path() / VIRTUAL_STORE_PROBE, program / "probe");
        fs::permissions(program, fs::perms(0755));
        if (RunningAsRoot()) {
            // Root has just made the home folder, so it is handed to the user the probe will run
            // as; without this no copy could be made below it.
            ASSERT_EQ(chown(home.c_str(), kNobody, kNobody), 0);
        }
    }

    // A file of the program's folder, as an installation leaves it.
    void Original(const std::string &name, const std::string &bytes,
                  fs::perms mode = fs::perms(0644))
    {
        // The temporary stream is closed at the end of the statement, so the bytes are on file
        // before the mode is set, and a mode such as 0444 cannot hinder the write.
        std::ofstream(program / name, std::ios::binary) << bytes;
        fs::permissions(program / name, mode);
    }

    std::string OriginalBytes(const std::string &name) const
    {
        return TempFolder::Read((program / name).string());
    }

    // Where the per-user copies of the program's files lie.
    fs::path CopyFolder() const
    {
        // relative_path drops the leading slash, since joining an absolute path would replace
        // everything to its left. A program in /tmp/x/program has its copies in
        // HOME/.local/share/probe/VirtualStore/tmp/x/program. This is the default place; tests
        // that set an absolute dataHome spell out their own path.
        return home / ".local/share/probe/VirtualStore" / fs::canonical(program).relative_path();
    }

    // Runs the probe with `words` and gives what it printed.
    std::string Run(const std::vector<std::string> &words, As as = As::User)
    {
        // Only the folder is made read-only. The files in it may still be writable by the test's
        // user, and the tests expect a copy all the same.
        const bool sealFolder = as == As::User && !RunningAsRoot() && !userOwnsProgram;
        if (sealFolder) fs::permissions(program, fs::perms(0555));
        int output[2];
        if (pipe(output) != 0) return "no pipe";
        pid_t child = fork();
        if (child == 0) {
            dup2(output[1], 1);
            setenv("HOME", home.c_str(), 1);
            // Removed rather than left alone, so that a value from the environment of the test run
            // cannot move the copies.
            if (dataHome.empty())
                unsetenv("XDG_DATA_HOME");
            else
                setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
            // The order matters: once the user id is given up, the process may no longer change
            // its groups. Real, effective and saved ids are all set, so the probe cannot return to
            // root.
            if (as == As::User && RunningAsRoot() &&
                (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
                 setresuid(kNobody, kNobody, kNobody) != 0))
                _exit(3);
            const std::string probe = (program / "probe").string();
            std::vector<char *> argv{const_cast<char *>(probe.c_str())};
            for (const std::string &word : words) argv.push_back(const_cast<char *>(word.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit ends the child without running the test
            // program's exit handlers or flushing its buffers a second time; the codes 3 and 4
            // tell the two failures apart.
            _exit(4);
        }
        // The read below reports the end only when no writer is left, so the parent's own write
        // end must be closed first or the loop would wait forever.
        close(output[1]);
        std::string printed;
        char buffer[4096];
        // The pipe is emptied before waitpid: a child that filled it would block, and waiting
        // first would then never end.
        for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
            printed.append(buffer, got);
        close(output[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // Opened again so that the test can add files between runs and the temporary folder can be
        // removed.
        if (sealFolder) fs::permissions(program, fs::perms(0755));
        // The probe exits with 0 even when a file call fails and reports that in its output, so
        // another status means wrong arguments, a failed start or a crash.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the probe did not run: " << status;
        return printed;
    }

    // Must stay ahead of program and home, whose initialisers use it: members are initialised in
    // the order of their declaration.
    TempFolder temp;
    // Where the program lies; a test may put it elsewhere before SetUp.
    fs::path program = temp.Path() / "program";
    fs::path home = temp.Path() / "home";
    std::string dataHome;          // XDG_DATA_HOME, unset when empty
    bool userOwnsProgram = false;  // the user may write the program's folder
};

TEST_F(PerUserCopies, ReadsTheOriginalUntilACopyExists)
{
    Original("f", "original");
    EXPECT_EQ(Run({"read", "f"}), "original");
    EXPECT_EQ(Run({"size", "f"}), "8");
    EXPECT_FALSE(fs::exists(home / ".local")) << "reading makes no copy";
}

TEST_F(PerUserCopies, WritingMakesACopyThatLaterOpensUse)
{
    Original("f", "original");
    EXPECT_EQ(Run({"write", "f", "mine"}), "ok");
    EXPECT_EQ(OriginalBytes("f"), "original");
    EXPECT_EQ(TempFolder::Read((CopyFolder() / "f").string()), "mine");
    EXPECT_EQ(Run({"read", "f"}), "mine");
    EXPECT_EQ(Run({"size", "f"}), "4");
    EXPECT_EQ(Run({"write", "new", "made"}), "ok") << "a file the folder lacks is made there too";
    // The exact set shows that "new" did not reach the program's folder.
    EXPECT_EQ(TempFolder::NamesIn(program), (std::set<std::string>{"f", "probe"}));
}

TEST_F(PerUserCopies, WritingThatKeepsTheContentStartsFromTheOriginal)
{
    // 0664 differs from the 0644 that Original gives by default, so the check at the end shows
    // that the copy takes over the original's mode.
    Original("f", "original", fs::perms(0664));
    // append opens the existing file and writes at its end, so the new copy must already hold the
    // original's 8 bytes for the result to be "original+mine".
    EXPECT_EQ(Run({"append", "f", "+mine"}), "ok");
    EXPECT_EQ(OriginalBytes("f"), "original");
    EXPECT_EQ(Run({"read", "f"}), "original+mine");
    EXPECT_EQ(fs::status(CopyFolder() / "f").permissions(), fs::perms(0664));
}

TEST_F(PerUserCopies, MovesAndDeletesActOnTheCopies)
{
    Original("old", "original");
    EXPECT_EQ(Run({"write", "moved", "mine"}), "ok");
    // "moved" exists only as a copy and "old" only as an original. The move leaves a copy named
    // "old" that hides the original.
    EXPECT_EQ(Run({"move", "moved", "old"}), "ok");
    EXPECT_EQ(Run({"read", "old"}), "mine");
    EXPECT_EQ(TempFolder::NamesIn(CopyFolder()), std::set<std::string>{"old"});
    EXPECT_EQ(Run({"delete", "old"}), "ok");
    EXPECT_EQ(Run({"read", "old"}), "original") << "with the copy gone the original shows again";
    // The first delete removed the copy, so this one meets the original and gets
    // ERROR_ACCESS_DENIED.
    EXPECT_EQ(Run({"delete", "old"}), "error 5") << "the original itself may not be deleted";
    EXPECT_EQ(OriginalBytes("old"), "original");
}

TEST_F(PerUserCopies, TheSaveWritesAndRenamesInsideThePerUserFolder)
{
    const std::string installed = DataFileImage(1, "installed\0"s);
    Original("TAGLINES.TAG", installed);
    EXPECT_EQ(Run({"save", "TAGLINES.TAG", "first"}), "ok");
    // The second save has to load the copy left by the first: the count goes from 1 to 2 to 3, and
    // "first" would be lost if the original were loaded again.
    EXPECT_EQ(Run({"save", "TAGLINES.TAG", "second"}), "ok");
    EXPECT_EQ(OriginalBytes("TAGLINES.TAG"), installed);
    EXPECT_EQ(TempFolder::Read((CopyFolder() / "TAGLINES.TAG").string()),
              DataFileImage(3, "installed\0first\0second\0"s));
    EXPECT_EQ(TempFolder::NamesIn(CopyFolder()), std::set<std::string>{"TAGLINES.TAG"})
        << "no temporary file is left";
    EXPECT_EQ(TempFolder::NamesIn(program), (std::set<std::string>{"TAGLINES.TAG", "probe"}));
}

TEST_F(PerUserCopies, DamagedCopyIsRefusedAsTheOriginalWouldBe)
{
    Original("TAGLINES.TAG", DataFileImage(1, "installed\0"s));
    fs::create_directories(CopyFolder());
    // Write takes a name relative to the temporary folder. The original beside the probe stays
    // valid, so "load failed" shows that a bad copy is not passed over in its favour.
    temp.Write((CopyFolder() / "TAGLINES.TAG").lexically_relative(temp.Path()).string(),
               "JESTOMAT DATA F");
    EXPECT_EQ(Run({"save", "TAGLINES.TAG", "first"}), "load failed");
}

TEST_F(PerUserCopies, ReadOnlyOriginalIsRefusedAndNotCopied)
{
    // The mode makes the difference: with 0644 the same write yields a copy, even for a user who
    // could not write the original.
    Original("f", "original", fs::perms(0444));
    EXPECT_EQ(Run({"write", "f", "mine"}), "error 5");
    EXPECT_EQ(Run({"append", "f", "mine"}), "error 5");
    EXPECT_EQ(OriginalBytes("f"), "original");
    EXPECT_FALSE(fs::exists(CopyFolder() / "f"));
}

TEST_F(PerUserCopies, FollowXdgDataHomeOnlyWhenItIsAnAbsolutePath)
{
    Original("f", "original");
    dataHome = "relative/data";
    EXPECT_EQ(Run({"write", "f", "mine"}), "ok");
    EXPECT_TRUE(fs::exists(CopyFolder() / "f"));
    dataHome = (home / "data").string();
    // A new name, so that the file found under data cannot stem from the first write.
    EXPECT_EQ(Run({"write", "g", "mine"}), "ok");
    EXPECT_EQ(TempFolder::Read(
                  (home / "data/probe/VirtualStore" / fs::canonical(program).relative_path() / "g")
                      .string()),
              "mine");
}

TEST_F(PerUserCopies, AFolderTheUserMayWriteIsWrittenDirectly)
{
    Original("f", "original");
    // Keeps Run from sealing the folder. When the tests run as root the probe is still another
    // user, so the folder and the file must also change owner.
    userOwnsProgram = true;
    if (RunningAsRoot()) {
        ASSERT_EQ(chown(program.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown((program / "f").c_str(), kNobody, kNobody), 0);
    }
    EXPECT_EQ(Run({"write", "f", "mine"}), "ok");
    EXPECT_EQ(OriginalBytes("f"), "mine");
    EXPECT_FALSE(fs::exists(home / ".local"));
}

// XDG_DATA_HOME of `length` characters below the test's home: folders of
// 200 characters, the last one shorter.
std::string LongDataHome(const fs::path &home, size_t length)
{
    std::string path = (home / "d").string();
    // From a start of 20 characters to a length of 300, the first round adds a slash and 200
    // letters (221), the second a slash and 78 (300). Names of 200 stay below the usual limit of
    // 255 for one name.
    while (path.size() < length)
        path += "/" + std::string(std::min<size_t>(200, length - path.size() - 1), 'd');
    path.resize(length, 'd');
    return path;
}

TEST_F(PerUserCopies, SavesUnderADataHomeOf3900Characters)
{
    const std::string installed = DataFileImage(1, "installed\0"s);
    Original("TAGLINES.TAG", installed);
    // "/probe/VirtualStore" and "/TAGLINES.TAG" add 32 characters, which with the 8 for the
    // temporary file leaves 155 for the program's own path.
    dataHome = LongDataHome(home, 3900);
    EXPECT_EQ(Run({"save", "TAGLINES.TAG", "first"}), "ok");
    EXPECT_EQ(Run({"save", "TAGLINES.TAG", "second"}), "ok");
    const fs::path copies = dataHome + "/probe/VirtualStore" + fs::canonical(program).string();
    EXPECT_EQ(TempFolder::Read((copies / "TAGLINES.TAG").string()),
              DataFileImage(3, "installed\0first\0second\0"s));
    EXPECT_EQ(TempFolder::NamesIn(copies), std::set<std::string>{"TAGLINES.TAG"});
    EXPECT_EQ(OriginalBytes("TAGLINES.TAG"), installed);
}

// The longest copy that a save can replace is one whose path leaves room for
// the temporary file's 8 more characters within the system's 4,095; a longer
// one is never made, and the load fails at once instead of the save at the
// end.
TEST_F(PerUserCopies, ACopyTooLongToBeSavedIsRefusedAtTheLoad)
{
    const std::string installed = DataFileImage(1, "installed\0"s);
    Original("TAGLINES.TAG", installed);
    const std::string below =
        "/probe/VirtualStore" + fs::canonical(program).string() + "/TAGLINES.TAG";
    // With a program path of 30 characters, below has 62 and longest is 4025: the copy's path then
    // takes 4087 characters and its temporary file's exactly 4095.
    const size_t longest = 4095 - 8 - below.size();

    dataHome = LongDataHome(home, longest);
    EXPECT_EQ(Run({"save", "TAGLINES.TAG", "first"}), "ok");
    EXPECT_EQ(TempFolder::Read(dataHome + below), DataFileImage(2, "installed\0first\0"s));

    // One character more puts the temporary file at 4096. The separate folder "e" lets the test
    // see whether anything was created.
    dataHome = LongDataHome(home / "e", longest + 1);
    EXPECT_EQ(Run({"save", "TAGLINES.TAG", "first"}), "load failed");
    EXPECT_EQ(Run({"write", "TAGLINES.TAG", "mine"}), "error 3");
    EXPECT_FALSE(fs::exists(home / "e")) << "no folder is made for a copy that cannot be kept";
    EXPECT_EQ(OriginalBytes("TAGLINES.TAG"), installed);
}

struct LocationCase {
    const char *name;
    const char *folder;
    bool system;
};

void PrintTo(const LocationCase &c, std::ostream *out) { *out << c.name; }

class Location : public testing::TestWithParam<LocationCase> {};

TEST_P(Location, IsTheSystemsWhenThePackageManagerOwnsIt)
{
    EXPECT_EQ(virtual_store::IsSystemLocation(GetParam().folder), GetParam().system);
}

// The look-alikes guard against comparing bare prefixes: "/usr/localized" is not inside
// /usr/local, and "/usrdata" is not inside /usr.
INSTANTIATE_TEST_SUITE_P(Folders, Location,
                         testing::Values(LocationCase{"PackagedProgram", "/usr/lib/jestomat", true},
                                         LocationCase{"SystemBinaries", "/usr/bin", true},
                                         LocationCase{"UsrItself", "/usr", true},
                                         LocationCase{"LocalInstall", "/usr/local/lib/jestomat",
                                                      false},
                                         LocationCase{"UsrLocalItself", "/usr/local", false},
                                         LocationCase{"LookAlikeOfLocal", "/usr/localized", true},
                                         LocationCase{"LookAlikeOfUsr", "/usrdata/jestomat", false},
                                         LocationCase{"Optional", "/opt/jestomat", false},
                                         LocationCase{"UsersOwn", "/home/someone/jestomat", false}),
                         CaseName());

// Under /usr even root keeps its changes in a copy of its own: the package's
// file stays as the package manager installed it.
class SystemLocationCopies : public PerUserCopies {
protected:
    void SetUp() override
    {
        if (!RunningAsRoot()) GTEST_SKIP() << "needs root, to make a folder under /usr";
        // mkdtemp writes the chosen name over the X's, so the pattern must be an array that can be
        // changed.
        char pattern[] = "/usr/lib/jestomat-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // Stored at once, so that TearDown removes the folder even if a later step fails.
        systemFolder = pattern;
        // mkdtemp gives the folder mode 0700, which would keep the unprivileged user from reaching
        // the probe.
        fs::permissions(systemFolder, fs::perms(0755));
        // Set before the base SetUp, which creates this folder and copies the probe into it.
        program = systemFolder / "program";
        PerUserCopies::SetUp();
    }
    void TearDown() override
    {
        // Empty when SetUp skipped or mkdtemp failed. TempFolder does not cover this folder, as it
        // lies outside it.
        if (!systemFolder.empty()) fs::remove_all(systemFolder);
    }

    fs::path systemFolder;
};

TEST_F(SystemLocationCopies, RootKeepsItsChangesInACopy)
{
    const std::string installed = DataFileImage(1, "installed\0"s);
    Original("TAGLINES.TAG", installed);
    EXPECT_EQ(Run({"save", "TAGLINES.TAG", "root's"}, As::Root), "ok");
    EXPECT_EQ(OriginalBytes("TAGLINES.TAG"), installed);
    EXPECT_EQ(TempFolder::NamesIn(program), (std::set<std::string>{"TAGLINES.TAG", "probe"}));
    EXPECT_EQ(TempFolder::Read((CopyFolder() / "TAGLINES.TAG").string()),
              DataFileImage(2, "installed\0root's\0"s));
    // Both runs get the same HOME, so root's copy lies below this user's home too, and the
    // original must still be what is read.
    EXPECT_EQ(Run({"read", "TAGLINES.TAG"}, As::User), installed)
        << "another user still sees the package's file";
}

// The counterpart of RootKeepsItsChangesInACopy: the user is the same and only the location
// differs, so here root's write reaches the original.
TEST_F(PerUserCopies, RootWritesTheFolderDirectly)
{
    if (!RunningAsRoot()) GTEST_SKIP() << "needs root";
    Original("f", "original");
    EXPECT_EQ(Run({"write", "f", "mine"}, As::Root), "ok");
    EXPECT_EQ(OriginalBytes("f"), "mine");
    EXPECT_FALSE(fs::exists(home / ".local"));
}

}  // namespace
