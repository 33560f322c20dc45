// The store's failure paths, walked with the layer's fault hooks: every
// allocation, lock, read and write that a load, an add or a save makes is
// failed or cut short in turn.
#include <string>

#include "tests/store/fault_walk.h"
#include "tests/store/global_block_census.h"
#include "tests/store/store_fixture.h"
#include "tests/support/case_name.h"

namespace {

constexpr uint32_t None = TaglineStore::NoCurrentTagline;

// Each parameter names one kind of call and whether it fails or is cut short; the walk inside the
// test chooses which call of that kind is hit.
class LoadFaults : public StoreFaultTest, public testing::WithParamInterface<FaultCase> {};

// Every failing step leaves the empty store, holding no block.
TEST_P(LoadFaults, LeaveTheEmptyStore)
{
    const std::string path = folder.Write("TAGLINES.TAG", TwoTaglineFile);
    FaultWalk walk(GetParam());
    while (walk.Next()) {
        SCOPED_TRACE(testing::Message() << "faulted call " << walk.ArmedCall());
        TaglineStore store;
        // Counted after the store is built and before the load, so a difference further down can
        // only be a block that the load kept.
        const unsigned blocksHeld = GlobalBlocksHeld();
        // Armed right before the load, because the walk numbers calls from here: anything the
        // preparation calls must not use up the number.
        walk.Arm();
        const int loaded = store.LoadDataFile(path.c_str());
        // The load made fewer such calls than the armed number and so ran without a fault. With a
        // single GlobalAlloc in the load, attempt 1 fails it, attempt 2 lands here, and Next then
        // ends the loop with one fault injected.
        if (!walk.Hit()) {
            EXPECT_EQ(loaded, 1);
            EXPECT_EQ(TextOf(store), "ab\0c\0"s);
            continue;
        }
        EXPECT_EQ(loaded, 0);
        EXPECT_EQ(store.TextArea, nullptr);
        EXPECT_EQ(store.TextSize, 0u);
        EXPECT_EQ(store.Count, 0u);
        // The store's fields are already null and zero at this point, so a block that the failure
        // path forgot shows up only in this count.
        EXPECT_EQ(GlobalBlocksHeld(), blocksHeld);
        // The file was closed again: a second load can open it.
        fault::Reset();
        EXPECT_EQ(store.LoadDataFile(path.c_str()), 1);
    }
    // Keeps the test from passing on nothing: if the load made no call of this kind, the first
    // attempt would run clean and the count would be 1 - 1 = 0.
    EXPECT_GT(walk.FaultsInjected(), 0u);
}

// A number in the third field lets the call succeed but transfer at most that many bytes. The 0 of
// EmptyRead is a set value too, since the walk asks whether the optional holds something, not
// whether it is nonzero.
INSTANTIATE_TEST_SUITE_P(
    Calls, LoadFaults,
    testing::Values(FaultCase{"ScratchBuffer", fault::Call::Malloc, std::nullopt},
                    FaultCase{"TextAreaAllocation", fault::Call::GlobalAlloc, std::nullopt},
                    FaultCase{"TextAreaLock", fault::Call::GlobalLock, std::nullopt},
                    FaultCase{"FailedRead", fault::Call::ReadFile, std::nullopt},
                    FaultCase{"EmptyRead", fault::Call::ReadFile, 0},
                    FaultCase{"ShortRead", fault::Call::ReadFile, 1}),
    CaseName());

class SaveFaults : public StoreFaultTest, public testing::WithParamInterface<FaultCase> {};

// A write that fails or falls short, as on a full disk, leaves the previous
// data file exactly as it was, or no data file where there was none, and no
// temporary file behind.
TEST_P(SaveFaults, LeaveThePreviousDataFileWhole)
{
    const std::string old = DataFileImage(2, OldCollection);
    // Each starting state needs a walk of its own, as a walk is used up once an attempt has run
    // unfaulted.
    for (bool existed : {true, false}) {
        FaultWalk walk(GetParam());
        while (walk.Next()) {
            SCOPED_TRACE(testing::Message() << (existed ? "existing" : "missing")
                                            << " data file, faulted call " << walk.ArmedCall());
            // The starting state is made anew for every attempt. The pass with an existing file
            // ends in a successful save, so the pass without one must first remove what that left.
            if (existed) {
                folder.Write("TAGLINES.TAG", old);
            } else {
                std::filesystem::remove(DataFilePath);
            }
            // FilledStore clears Modified in its destructor, which runs before the base class's,
            // so the teardown of the store cannot write the file a second time.
            FilledStore store("new one\0new two\0new three\0"s);
            walk.Arm();
            const int saved = store.SaveDataFile(DataFilePath);
            if (!walk.Hit()) {
                EXPECT_EQ(saved, 1);
                EXPECT_EQ(TempFolder::Read(DataFilePath),
                          DataFileImage(3, "new one\0new two\0new three\0"s));
                // Comparing the whole set of names also catches a temporary file left beside the
                // data file.
                EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TAG"});
                continue;
            }
            EXPECT_EQ(saved, 0);
            if (existed) {
                EXPECT_EQ(TempFolder::Read(DataFilePath), old);
                EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TAG"});
            } else {
                EXPECT_TRUE(FilesInFolder().empty());
            }
        }
        EXPECT_GT(walk.FaultsInjected(), 0u);
    }
}

// With 0 or 3 bytes the write itself does not fail, so the save has to notice that fewer bytes
// went out than it asked for.
INSTANTIATE_TEST_SUITE_P(Calls, SaveFaults,
                         testing::Values(FaultCase{"FailedWrite", fault::Call::WriteFile,
                                                   std::nullopt},
                                         FaultCase{"NothingWritten", fault::Call::WriteFile, 0},
                                         FaultCase{"ShortWrite", fault::Call::WriteFile, 3}),
                         CaseName());

class MergeFaults : public StoreFaultTest, public testing::WithParamInterface<FaultCase> {};

// A save that finds another run's collection in the file and fails on the
// way to applying its own changes leaves the other run's file as it was;
// unfaulted, it keeps both runs' taglines.
TEST_P(MergeFaults, LeaveTheOtherRunsFileWhole)
{
    // What the other run wrote meanwhile: the two old taglines and one of its own, hence a count
    // of 3.
    const std::string others = DataFileImage(3, OldCollection + "from B\0"s);
    FaultWalk walk(GetParam());
    while (walk.Next()) {
        SCOPED_TRACE(testing::Message() << "faulted call " << walk.ArmedCall());
        folder.Write("TAGLINES.TAG", DataFileImage(2, OldCollection));
        TaglineStore store;
        // The order matters: the store must load the two old taglines and add its own before the
        // file is replaced, so that the save meets three taglines where the load had found two.
        ASSERT_EQ(store.LoadDataFile(DataFilePath), 1);
        ASSERT_EQ(store.AddTagline("from A"), 1);
        folder.Write("TAGLINES.TAG", others);
        // The store's own block is already in this count, so only what the save takes for merging
        // can change it.
        const unsigned blocksHeld = GlobalBlocksHeld();
        walk.Arm();
        const int saved = store.SaveDataFile(DataFilePath);
        // Cleared whatever the outcome, because a store still modified at the end of the attempt
        // would be saved again by its teardown.
        store.Modified = 0;
        EXPECT_EQ(GlobalBlocksHeld(), blocksHeld);
        EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TAG"});
        if (!walk.Hit()) {
            EXPECT_EQ(saved, 1);
            // The other run's additions come before this store's own: 2 old + 1 from B + 1 from A
            // gives the count of 4.
            EXPECT_EQ(TempFolder::Read(DataFilePath),
                      DataFileImage(4, OldCollection + "from B\0from A\0"s));
            continue;
        }
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(TempFolder::Read(DataFilePath), others);
    }
    EXPECT_GT(walk.FaultsInjected(), 0u);
}

// A save that merges has to read the file back in, so the load's kinds of fault are walked here
// beside those of the write.
INSTANTIATE_TEST_SUITE_P(
    Calls, MergeFaults,
    testing::Values(FaultCase{"ScratchBuffer", fault::Call::Malloc, std::nullopt},
                    FaultCase{"TextAllocation", fault::Call::GlobalAlloc, std::nullopt},
                    FaultCase{"TextLock", fault::Call::GlobalLock, std::nullopt},
                    FaultCase{"FailedRead", fault::Call::ReadFile, std::nullopt},
                    FaultCase{"FailedWrite", fault::Call::WriteFile, std::nullopt},
                    FaultCase{"ShortWrite", fault::Call::WriteFile, 3}),
    CaseName());

// The seed draws 18686, which leaves 1 when divided by the five taglines: the second one, at
// offset 2. Current must move there even though no copy could be made.
TEST_F(StoreFaultTest, PickWithoutHeapLeavesTheSlotEmptyAndStillChooses)
{
    TaglineStore store;
    FillStore(store, FiveTaglines);
    fault::FailNth(fault::Call::Malloc, 1);
    char *shown = nullptr;
    store.PickSeeded(&shown, 1000000000);
    EXPECT_EQ(shown, nullptr);
    EXPECT_EQ(store.Current, 2u);
    EXPECT_EQ(TextOf(store), FiveTaglines);
}

// Current is a byte offset into the text area, not a pointer, which is why it still finds "dd" at
// 9 after the block has moved.
TEST_F(StoreFaultTest, CurrentKeepsItsTaglineWhenTheBlockMoves)
{
    TaglineStore store;
    FillStore(store, FiveTaglines);
    store.Current = 9;
    fault::MoveOnEveryReAlloc(true);

    for (const char *text : {"one", "two", "three"}) {
        // Kept for comparison only; once the add has moved the block, this address must not be
        // read through.
        const char *before = store.TextArea;
        ASSERT_EQ(store.AddTagline(text), 1);
        EXPECT_NE(store.TextArea, before);
        EXPECT_STREQ(store.TextArea + store.Current, "dd");
    }
    EXPECT_EQ(TextOf(store), FiveTaglines + "one\0two\0three\0"s);
    store.Modified = 0;
}

// A grow that fails leaves the store as it was and its block usable; a lock
// that fails after the block was unlocked loses the way to the collection, so
// the store gives the block up and empties itself, with nothing to save at
// exit (the data file keeps the collection it had).
TEST_F(StoreFaultTest, AddFailuresLeaveTheStoreWhole)
{
    // Pairs the call to fail with the outcome expected of the add: the collection kept, or the
    // store emptied.
    struct Walked {
        fault::Call call;
        bool storeKept;
    };
    for (Walked walked :
         {Walked{fault::Call::GlobalReAlloc, true}, Walked{fault::Call::GlobalLock, false}}) {
        FaultWalk walk(walked.call);
        while (walk.Next()) {
            SCOPED_TRACE(testing::Message() << "call kind " << static_cast<int>(walked.call)
                                            << ", faulted call " << walk.ArmedCall());
            TaglineStore store;
            // FillStore locks the block itself; arming comes later, so the first lock counted is
            // the one made by the add.
            FillStore(store, FiveTaglines);
            // An offset that is neither 0 nor None, so that both keeping it and resetting it can
            // be told apart from doing nothing.
            store.Current = 5;
            const unsigned blocksHeld = GlobalBlocksHeld();
            walk.Arm();
            const int added = store.AddTagline("more");
            if (!walk.Hit()) {
                EXPECT_EQ(added, 1);
                EXPECT_EQ(TextOf(store), FiveTaglines + "more\0"s);
                store.Modified = 0;
                continue;
            }
            EXPECT_EQ(added, 0);
            // An emptied store marked as modified would replace the collection in the data file
            // with nothing at exit.
            EXPECT_EQ(store.Modified, 0);
            EXPECT_EQ(GlobalBlocksHeld(), walked.storeKept ? blocksHeld : blocksHeld - 1);
            if (walked.storeKept) {
                EXPECT_EQ(TextOf(store), FiveTaglines);
                EXPECT_EQ(store.Count, 5u);
                EXPECT_EQ(store.Current, 5u);
                // The fault struck one call only, so this add goes through if the block is still
                // locked and intact.
                EXPECT_EQ(store.AddTagline("later"), 1);
                EXPECT_EQ(TextOf(store), FiveTaglines + "later\0"s);
                store.Modified = 0;
            } else {
                EXPECT_EQ(store.TextArea, nullptr);
                EXPECT_EQ(store.TextSize, 0u);
                EXPECT_EQ(store.Count, 0u);
                EXPECT_EQ(store.Current, None);
                // An emptied store does not begin a new collection: with no text area, the add is
                // refused.
                EXPECT_EQ(store.AddTagline("later"), 0);
            }
        }
        EXPECT_GT(walk.FaultsInjected(), 0u);
    }
}

// Both faults are armed together: the resize fails first, then the lock that should make the old
// block usable again. The failed lock decides the outcome, so the store is emptied although the
// resize alone would have kept it.
TEST_F(StoreFaultTest, AddWhoseGrowAndRelockBothFailEmptiesTheStore)
{
    TaglineStore store;
    FillStore(store, FiveTaglines);
    const unsigned blocksHeld = GlobalBlocksHeld();
    fault::FailNth(fault::Call::GlobalReAlloc, 1);
    fault::FailNth(fault::Call::GlobalLock, 1);
    EXPECT_EQ(store.AddTagline("more"), 0);
    EXPECT_EQ(GlobalBlocksHeld(), blocksHeld - 1);
    EXPECT_EQ(store.TextArea, nullptr);
    EXPECT_EQ(store.Count, 0u);
    EXPECT_EQ(store.Modified, 0);
}

// The deletion has already set Modified, and the failed add must leave it at 1, or the deletion
// would not reach the data file at exit.
TEST_F(StoreFaultTest, FailedAddKeepsAnEarlierModification)
{
    TaglineStore store;
    FillStore(store, FiveTaglines);
    store.Current = 0;
    store.DeleteCurrent();
    fault::FailNth(fault::Call::GlobalReAlloc, 1);
    EXPECT_EQ(store.AddTagline("more"), 0);
    EXPECT_EQ(store.Modified, 1);
    store.Modified = 0;
}

}  // namespace
