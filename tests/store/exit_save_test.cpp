// The process-wide store writes itself back when the process exits: a probe
// program fills it and returns from main, and its exit processing runs the
// teardown.
#include <filesystem>
#include <string>

#include "tests/store/store_fixture.h"
#include "tests/support/executable_path.h"
#include "tests/support/run_program.h"

namespace {

const std::string Collection = "first\0second\0"s;

// The probe lies beside the test program.
std::string ProbePath() { return (ExecutablePath().parent_path() / EXIT_SAVE_PROBE).string(); }

using ExitSave = StoreTest;

TEST_F(ExitSave, ModifiedStoreIsWrittenToTheDataFile)
{
    folder.Write("TAGLINES.TAG", DataFileImage(2, Collection));
    EXPECT_EQ(RunProgram({ProbePath(), DataFilePath, "third"}), 0);
    EXPECT_EQ(TempFolder::Read(DataFilePath), DataFileImage(3, Collection + "third\0"s));
}

TEST_F(ExitSave, UnmodifiedStoreWritesNothing)
{
    folder.Write("TAGLINES.TAG", DataFileImage(2, Collection));
    EXPECT_EQ(RunProgram({ProbePath(), DataFilePath}), 0);
    EXPECT_FALSE(std::filesystem::exists(DataFilePath));
}

}  // namespace
