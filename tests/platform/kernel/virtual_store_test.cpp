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

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/store/store_fixture.h"
#include "tests/support/executable_path.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The id serves as both user and group when a root run gives up its rights.
constexpr uid_t kNobody = 65534;

// Root is not bound by the mode bits of a folder, so the tests need another way to play a user
// without write access when this is true.
bool RunningAsRoot() { return geteuid() == 0; }

// Sets up a program folder and a home folder for each test. A test puts files in place with
// Original, lets the probe act on them through Run, and then looks at both folders from its own
// process, where nothing is redirected to a copy.
class PerUserCopies : public testing::Test {
protected:
    // User means someone who may not write the program's folder, unless userOwnsProgram is set.
    // Root keeps the identity of the test process and so has its full meaning only in a run as
    // root.
    enum class As { User, Root };

    void SetUp() override
    {
        fs::create_directory(program);
        fs::create_directory(home);
        // The probe looks for its files beside its own executable, so copying it here makes this
        // folder the one under test.
        fs::copy_file(ExecutablePath().parent_path() / VIRTUAL_STORE_PROBE, program / "probe");
        fs::permissions(program, fs::perms(0755));
        if (RunningAsRoot()) {
            // Root has just made the home folder, so without this the user nobody could not create
            // the copies in it.
            ASSERT_EQ(chown(home.c_str(), kNobody, kNobody), 0);
        }
    }

    // A file of the program's folder, as an installation leaves it.
    void Original(const std::string &name, const std::string &bytes, fs::perms mode = fs::perms(0644))
    {
        temp.Write("program/" + name, bytes);
        // The mode comes after the content, so that a file meant to be read-only can still be
        // filled.
        fs::permissions(program / name, mode);
    }

    std::string OriginalBytes(const std::string &name) const { return TempFolder::Read((program / name).string()); }

    // Where the per-user copies of the program's files lie.
    fs::path CopyFolder() const
    {
        // relative_path drops the leading '/', without which the join would discard everything on
        // its left. A program folder /tmp/t/program thus maps to
        // .local/share/jestomat/VirtualStore/tmp/t/program under home. This is the default place
        // only; dataHome plays no part in it.
        return home / ".local/share/jestomat/VirtualStore" / fs::canonical(program).relative_path();
    }

    // Runs the probe with `words` and gives what it printed.
    std::string Run(const std::vector<std::string> &words, As as = As::User)
    {
        // An ordinary user owns the folder made in SetUp, so write access has to be taken away for
        // the run. As root the child changes its user instead.
        const bool sealFolder = as == As::User && !RunningAsRoot() && !userOwnsProgram;
        if (sealFolder) fs::permissions(program, fs::perms(0555));
        int output[2];
        if (pipe(output) != 0) return "no pipe";
        // Identity and environment are changed in the child alone; the test process keeps its own
        // and can go on to check and clean up.
        pid_t child = fork();
        if (child == 0) {
            dup2(output[1], 1);
            setenv("HOME", home.c_str(), 1);
            // A value inherited from whoever runs the tests would send the copies outside the
            // test's folder, so it is removed rather than left.
            if (dataHome.empty()) unsetenv("XDG_DATA_HOME");
            else setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
            // The order matters: groups go first and the user id last, because without root's user
            // id the process may no longer change its groups. Setting the real, effective and
            // saved ids together leaves no way back to root.
            if (as == As::User && RunningAsRoot() &&
                (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
                 setresuid(kNobody, kNobody, kNobody) != 0))
                _exit(3);
            const std::string probe = (program / "probe").string();
            // The list only borrows the characters of probe and words, which both stay alive until
            // execv replaces the process. The casts are needed because execv takes pointers to
            // non-const characters.
            std::vector<char *> argv{const_cast<char *>(probe.c_str())};
            for (const std::string &word : words) argv.push_back(const_cast<char *>(word.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit ends the child without running the exit
            // handlers it inherited from the test program.
            _exit(4);
        }
        // While the parent held a write end of its own, the read below would never see the end of
        // the output.
        close(output[1]);
        std::string printed;
        char buffer[4096];
        // All output is read before waitpid: a child that filled the pipe would otherwise wait for
        // a reader while the parent waited for it to end.
        for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, got);
        close(output[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // Write access comes back so that the test can add files afterwards and the temporary
        // folder can be removed.
        if (sealFolder) fs::permissions(program, fs::perms(0755));
        // The probe reports a failed file call in its output and still exits with 0. Any other
        // status means a wrong command line, a failed start (3 or 4) or a crash.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the probe did not run: " << status;
        return printed;
    }

    // Must stay ahead of program and home, whose initialisers use its path; members are
    // initialised in the order they are declared.
    TempFolder temp;
    fs::path program = temp.Path() / "program";
    fs::path home = temp.Path() / "home";
    std::string dataHome;          // XDG_DATA_HOME, unset when empty
    // Setting this only keeps Run from sealing the folder. In a run as root the test must also
    // give the folder to nobody itself.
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
    // The file "new" is missing from this list because it exists only among the copies.
    EXPECT_EQ(TempFolder::NamesIn(program), (std::set<std::string>{"f", "probe"}));
}

TEST_F(PerUserCopies, WritingThatKeepsTheContentStartsFromTheOriginal)
{
    Original("f", "original", fs::perms(0664));
    // append opens the file without emptying it and writes at its end, so the copy must first
    // receive the original's bytes.
    EXPECT_EQ(Run({"append", "f", "+mine"}), "ok");
    EXPECT_EQ(OriginalBytes("f"), "original");
    EXPECT_EQ(Run({"read", "f"}), "original+mine");
    // The copy takes over the original's mode; a usual umask of 022 would have left 0644.
    EXPECT_EQ(fs::status(CopyFolder() / "f").permissions(), fs::perms(0664));
}

TEST_F(PerUserCopies, MovesAndDeletesActOnTheCopies)
{
    Original("old", "original");
    EXPECT_EQ(Run({"write", "moved", "mine"}), "ok");
    // "moved" exists only as a copy, while "old" exists only as an original. The move must put a
    // copy over the name "old" without touching the original.
    EXPECT_EQ(Run({"move", "moved", "old"}), "ok");
    EXPECT_EQ(Run({"read", "old"}), "mine");
    EXPECT_EQ(TempFolder::NamesIn(CopyFolder()), std::set<std::string>{"old"});
    EXPECT_EQ(Run({"delete", "old"}), "ok");
    EXPECT_EQ(Run({"read", "old"}), "original") << "with the copy gone the original shows again";
    // Error 5 is ERROR_ACCESS_DENIED: with no copy left, the delete meets the original.
    EXPECT_EQ(Run({"delete", "old"}), "error 5") << "the original itself may not be deleted";
    EXPECT_EQ(OriginalBytes("old"), "original");
}

TEST_F(PerUserCopies, TheSaveWritesAndRenamesInsideThePerUserFolder)
{
    const std::string installed = DataFileImage(1, "installed\0"s);
    Original("TAGLINES.TAG", installed);
    EXPECT_EQ(Run({"save", "TAGLINES.TAG", "first"}), "ok");
    // The second save has to load the copy made by the first; starting again from the original
    // would lose "first" and give a count of 2 instead of 3.
    EXPECT_EQ(Run({"save", "TAGLINES.TAG", "second"}), "ok");
    EXPECT_EQ(OriginalBytes("TAGLINES.TAG"), installed);
    EXPECT_EQ(TempFolder::Read((CopyFolder() / "TAGLINES.TAG").string()),
              DataFileImage(3, "installed\0first\0second\0"s));
    EXPECT_EQ(TempFolder::NamesIn(CopyFolder()), std::set<std::string>{"TAGLINES.TAG"}) << "no temporary file is left";
    EXPECT_EQ(TempFolder::NamesIn(program), (std::set<std::string>{"TAGLINES.TAG", "probe"}));
}

TEST_F(PerUserCopies, DamagedCopyIsRefusedAsTheOriginalWouldBe)
{
    Original("TAGLINES.TAG", DataFileImage(1, "installed\0"s));
    fs::create_directories(CopyFolder());
    // Write wants a name relative to the temporary folder, so the path of the copy is cut down to
    // that.
    temp.Write((CopyFolder() / "TAGLINES.TAG").lexically_relative(temp.Path()).string(), "JESTOMAT DATA F");
    // The original is intact, so a failed load shows that the damaged copy was used and that there
    // is no falling back.
    EXPECT_EQ(Run({"save", "TAGLINES.TAG", "first"}), "load failed");
}

TEST_F(PerUserCopies, ReadOnlyOriginalIsRefusedAndNotCopied)
{
    Original("f", "original", fs::perms(0444));
    // A write that replaces the whole content is refused too, although it needs nothing from the
    // original.
    EXPECT_EQ(Run({"write", "f", "mine"}), "error 5");
    EXPECT_EQ(Run({"append", "f", "mine"}), "error 5");
    EXPECT_EQ(OriginalBytes("f"), "original");
    EXPECT_FALSE(fs::exists(CopyFolder() / "f"));
}

TEST_F(PerUserCopies, FollowXdgDataHomeOnlyWhenItIsAnAbsolutePath)
{
    Original("f", "original");
    // A relative path is ignored, so the copy lands in the default place under home.
    dataHome = "relative/data";
    EXPECT_EQ(Run({"write", "f", "mine"}), "ok");
    EXPECT_TRUE(fs::exists(CopyFolder() / "f"));
    dataHome = (home / "data").string();
    EXPECT_EQ(Run({"write", "g", "mine"}), "ok");
    // The path is spelled out because CopyFolder knows only the default place.
    EXPECT_EQ(TempFolder::Read((home / "data/jestomat/VirtualStore" / fs::canonical(program).relative_path() / "g").string()),
              "mine");
}

TEST_F(PerUserCopies, AFolderTheUserMayWriteIsWrittenDirectly)
{
    Original("f", "original");
    userOwnsProgram = true;
    if (RunningAsRoot()) {
        // Both are handed over: the folder so that entries can be made in it, and the file because
        // root created it with mode 0644.
        ASSERT_EQ(chown(program.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown((program / "f").c_str(), kNobody, kNobody), 0);
    }
    EXPECT_EQ(Run({"write", "f", "mine"}), "ok");
    EXPECT_EQ(OriginalBytes("f"), "mine");
    EXPECT_FALSE(fs::exists(home / ".local"));
}

TEST_F(PerUserCopies, RootWritesTheFolderDirectly)
{
    if (!RunningAsRoot()) GTEST_SKIP() << "needs root";
    Original("f", "original");
    // As::Root skips the change of user, so the probe keeps root's rights and needs no copy.
    EXPECT_EQ(Run({"write", "f", "mine"}, As::Root), "ok");
    EXPECT_EQ(OriginalBytes("f"), "mine");
    EXPECT_FALSE(fs::exists(home / ".local"));
}

}  // namespace
