// What a save keeps of the data file the user has: a link stays a link to
// the collection it names, the file's permissions stay, and a data file that
// another process holds for a moment is waited for, a bounded time.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/store/store_fixture.h"
#include "tests/support/case_name.h"

namespace {

using KeptDataFile = StoreTest;

TEST_F(KeptDataFile, LinkIsSavedThroughToItsTargetInTheTargetsFolder)
{
    TempFolder collections;
    const std::string target = collections.Write("mine.tag", DataFileImage(2, OldCollection));
    std::filesystem::create_symlink(target, DataFilePath);

    FilledStore store("new\0"s);
    ASSERT_EQ(store.SaveDataFile(DataFilePath), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(DataFilePath));
    EXPECT_EQ(TempFolder::Read(target), DataFileImage(1, "new\0"s));
    EXPECT_EQ(TempFolder::NamesIn(collections.Path()), std::set<std::string>{"mine.tag"});
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TAG"});
}

// Through a link, the save removes only what the program itself makes: the
// temporary files of the target beside it, and the temporary file of
// earlier versions beside the data file's own name, never a file of the
// target's folder that merely looks like one.
TEST_F(KeptDataFile, LinkSaveRemovesOnlyTheProgramsOwnLeftovers)
{
    TempFolder collections;
    const std::string target = collections.Write("collection.dat", DataFileImage(2, OldCollection));
    collections.Write("collection.da~", "the user's own");
    collections.Write("TAGLINES.TA~", "the user's own too");
    collections.Write("collection.dat.~0A1B2C", "a killed save's");
    std::filesystem::create_symlink(target, DataFilePath);
    folder.Write("TAGLINES.TA~", "an earlier version's");

    FilledStore store("new\0"s);
    ASSERT_EQ(store.SaveDataFile(DataFilePath), 1);
    EXPECT_EQ(TempFolder::Read(target), DataFileImage(1, "new\0"s));
    EXPECT_EQ(TempFolder::NamesIn(collections.Path()),
              (std::set<std::string>{"collection.dat", "collection.da~", "TAGLINES.TA~"}));
    EXPECT_EQ(TempFolder::Read(collections.File("collection.da~")), "the user's own");
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TAG"});
}

// Runs that load the same collection, each add a tagline of its own, and
// then all save at the same moment: every tagline is kept.
TEST_F(KeptDataFile, ManyRunsSavingAtOnceKeepEveryTagline)
{
    constexpr int kRuns = 24;
    folder.Write("TAGLINES.TAG", DataFileImage(2, OldCollection));
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> runs;
    for (int run = 0; run < kRuns; ++run) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(start[1]);
            TaglineStore store;
            char go;
            const bool saved = store.LoadDataFile(DataFilePath) &&
                               store.AddTagline(("from " + std::to_string(run)).c_str()) &&
                               read(start[0], &go, 1) == 0 && store.SaveDataFile(DataFilePath);
            store.Modified = 0;
            _exit(saved ? 0 : 1);
        }
        runs.push_back(child);
    }
    close(start[0]);
    // Every run has loaded once it waits; give them the moment to get there.
    Sleep(300);
    close(start[1]);
    int failed = 0;
    for (pid_t child : runs) {
        int status = 0;
        waitpid(child, &status, 0);
        failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(failed, 0);
    TaglineStore all;
    ASSERT_EQ(all.LoadDataFile(DataFilePath), 1);
    std::set<std::string> taglines;
    for (uint32_t at = 0; at < all.TextSize;
         at += static_cast<uint32_t>(strlen(all.TextArea + at)) + 1)
        taglines.insert(all.TextArea + at);
    EXPECT_EQ(all.Count, 2u + kRuns);
    for (int run = 0; run < kRuns; ++run)
        EXPECT_EQ(taglines.count("from " + std::to_string(run)), 1u) << run;
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TAG"});
}

struct ModeCase {
    const char *name;
    mode_t mode;
};

void PrintTo(const ModeCase &c, std::ostream *out) { *out << c.name; }

class KeptMode : public StoreTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(KeptMode, NewDataFileHasTheOldOnesPermissions)
{
    folder.Write("TAGLINES.TAG", DataFileImage(2, OldCollection));
    ASSERT_EQ(chmod(DataFilePath, GetParam().mode), 0);
    FilledStore store("new\0"s);
    ASSERT_EQ(store.SaveDataFile(DataFilePath), 1);
    struct stat status;
    ASSERT_EQ(stat(DataFilePath, &status), 0);
    EXPECT_EQ(status.st_mode & 07777, GetParam().mode);
    EXPECT_EQ(TempFolder::Read(DataFilePath), DataFileImage(1, "new\0"s));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptMode,
                         testing::Values(ModeCase{"OwnerOnly", 0600}, ModeCase{"GroupReads", 0640},
                                         ModeCase{"GroupWrites", 0664}),
                         CaseName());

// Another process opens the data file without sharing, as a save in
// progress does, and closes it when told, or after `holdMilliseconds`.
class HeldDataFile : public StoreTest {
protected:
    void Hold(int holdMilliseconds)
    {
        ASSERT_EQ(pipe(toHolder_), 0);
        ASSERT_EQ(pipe(fromHolder_), 0);
        holder_ = fork();
        ASSERT_GE(holder_, 0);
        if (holder_ == 0) {
            HANDLE file =
                CreateFileA(DataFilePath, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            char byte = file != INVALID_HANDLE_VALUE ? 'y' : 'n';
            (void)!write(fromHolder_[1], &byte, 1);
            if (holdMilliseconds > 0) {
                Sleep(static_cast<DWORD>(holdMilliseconds));
            } else {
                (void)!read(toHolder_[0], &byte, 1);
            }
            _exit(0);
        }
        char held = 0;
        ASSERT_EQ(read(fromHolder_[0], &held, 1), 1);
        ASSERT_EQ(held, 'y');
    }
    void Release()
    {
        (void)!write(toHolder_[1], "x", 1);
        waitpid(holder_, nullptr, 0);
        for (int fd : {toHolder_[0], toHolder_[1], fromHolder_[0], fromHolder_[1]}) close(fd);
    }

private:
    pid_t holder_ = -1;
    int toHolder_[2] = {-1, -1};
    int fromHolder_[2] = {-1, -1};
};

TEST_F(HeldDataFile, LoadWaitsForAHolderThatLetsGoSoon)
{
    folder.Write("TAGLINES.TAG", DataFileImage(2, OldCollection));
    Hold(300);
    TaglineStore store;
    EXPECT_EQ(store.LoadDataFile(DataFilePath), 1);
    EXPECT_EQ(store.Count, 2u);
    Release();
}

TEST_F(HeldDataFile, LoadAndSaveGiveUpAfterAboutASecond)
{
    const std::string old = DataFileImage(2, OldCollection);
    folder.Write("TAGLINES.TAG", old);
    Hold(0);
    const auto start = std::chrono::steady_clock::now();
    TaglineStore loaded;
    EXPECT_EQ(loaded.LoadDataFile(DataFilePath), 0);
    const auto waited = std::chrono::steady_clock::now() - start;
    FilledStore store("new\0"s);
    EXPECT_EQ(store.SaveDataFile(DataFilePath), 0);
    Release();
    // The upper bound only tells a bounded wait from one that lasts as long
    // as the file is held.
    EXPECT_GE(waited, std::chrono::milliseconds(500));
    EXPECT_LT(waited, std::chrono::seconds(10));
    EXPECT_EQ(TempFolder::Read(DataFilePath), old);
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TAG"});
}

}  // namespace
