/*
 * Feeds ParseLaunchOptions and MakeDataFilePath tables of named inputs and compares the results
 * exactly. In the first half a writable command tail goes in, and a path and a create flag come
 * back. In the second half a module path goes in, and the data-file path is written into a buffer
 * the test supplies. The halves share no state, and every case builds its own buffers.
 */
#include "app/launch_options.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct TailCase {
    const char *name;
    const char *tail;
    const char *importPath;  // null: none
    // Compared as an int, so a recognised keyword must give exactly 1, not just some non-zero
    // value.
    int createDataFile;
};

void PrintTo(const TailCase &c, std::ostream *os) { *os << c.name; }

class CommandTails : public testing::TestWithParam<TailCase> {};

TEST_P(CommandTails, TakesTheFirstWordAndTheCreateKeyword)
{
    // The parser takes a writable pointer and the buffer is overwritten below, so the test works
    // on a copy of the case's literal. An empty tail still gives a pointer to a terminating null.
    std::string tail = GetParam().tail;
    const LaunchOptionSet options = ParseLaunchOptions(tail.data());
    // The path is a copy of its own, not a pointer into the command line.
    std::fill(tail.begin(), tail.end(), 'X');
    if (GetParam().importPath == nullptr) {
        EXPECT_EQ(options.ImportPath, nullptr);
    } else {
        ASSERT_NE(options.ImportPath, nullptr);
        EXPECT_STREQ(options.ImportPath, GetParam().importPath);
    }
    EXPECT_EQ(options.CreateDataFile, GetParam().createDataFile);
    // The caller owns the path. With no path the pointer is null, which free accepts, so both
    // branches can end here.
    free(options.ImportPath);
}

// The A in the last case is written \x41 because a plain A after \xC9 would be read as a further
// hex digit of that escape.
INSTANTIATE_TEST_SUITE_P(
    Tails, CommandTails,
    testing::Values(TailCase{"Empty", "", nullptr, 0}, TailCase{"SpacesOnly", "   ", nullptr, 0},
                    TailCase{"PathAlone", "list.txt", "list.txt", 0},
                    TailCase{"PathAndCreate", "list.txt CREATE", "list.txt", 1},
                    TailCase{"CreateInLowerCase", "list.txt create", "list.txt", 1},
                    TailCase{"RunsOfSpaces", "list.txt   CrEaTe  ", "list.txt", 1},
                    TailCase{"LongerWord", "list.txt CREATED", "list.txt", 0},
                    TailCase{"ShorterWord", "list.txt CREAT", "list.txt", 0},
                    TailCase{"FurtherWordsIgnored", "list.txt CREATE more", "list.txt", 1},
                    TailCase{"CreateOnlyAsSecondWord", "list.txt more CREATE", "list.txt", 0},
                    TailCase{"TabIsPartOfAWord", "list.txt\tCREATE", "list.txt\tCREATE", 0},
                    TailCase{"PathCutAtItsSpace", "C:\\My Files\\list.txt CREATE", "C:\\My", 0},
                    TailCase{"QuotesArePartOfTheWord", "\"list.txt\" CREATE", "\"list.txt\"", 1},
                    TailCase{"CreateAloneIsAFileName", "CREATE", "CREATE", 0},
                    // Only the letters A to Z match without regard to case.
                    TailCase{"OtherBytesMatchExactly", "list.txt CR\xC9\x41TE", "list.txt", 0}),
    CaseName());

struct ModulePathCase {
    const char *name;
    std::string modulePath;  // "-" stands for none
    std::string dataFilePath;
};

void PrintTo(const ModulePathCase &c, std::ostream *os) { *os << c.name; }

class ModulePaths : public testing::TestWithParam<ModulePathCase> {};

TEST_P(ModulePaths, PutsTheDataFileBesideTheExecutable)
{
    char dataFilePath[DataFilePathSize];
    // The buffer starts without any null byte, so the terminator, and the empty string of a
    // refused path, have to come from MakeDataFilePath itself.
    std::memset(dataFilePath, 'x', sizeof dataFilePath);
    const std::string &modulePath = GetParam().modulePath;
    MakeDataFilePath(modulePath == "-" ? nullptr : modulePath.c_str(), dataFilePath);
    EXPECT_EQ(std::string(dataFilePath), GetParam().dataFilePath);
}

// A folder of `length` characters below C:, ending in a backslash.
std::string FolderOfLength(size_t length)
{
    // The length must be at least 1, since front and back need a character. For 245 the result is
    // a backslash, 243 letters and a backslash.
    std::string folder(length, 'd');
    folder.front() = '\\';
    folder.back() = '\\';
    return folder;
}

// With a drive, the folder and "TAGLINES.TAG", 245 folder characters make
// the longest data-file path that fits: 2 + 245 + 12 = 259.
const std::string LongestFolder = FolderOfLength(245);
// 2 + 246 + 12 = 260 characters, one past the longest that fits. The module path given with it has
// just 2 + 246 + 5 = 253, so it is the longer data-file name that overflows.
const std::string FolderOneTooLong = FolderOfLength(246);

INSTANTIATE_TEST_SUITE_P(
    Paths, ModulePaths,
    testing::Values(
        ModulePathCase{"DriveAndFolder", "C:\\TOOLS\\APP.EXE", "C:\\TOOLS\\TAGLINES.TAG"},
        ModulePathCase{"DriveRoot", "C:\\APP.EXE", "C:\\TAGLINES.TAG"},
        ModulePathCase{"ForwardSlashes", "C:/TOOLS/APP.EXE", "C:/TOOLS/TAGLINES.TAG"},
        ModulePathCase{"NameAlone", "APP.EXE", "TAGLINES.TAG"},
        ModulePathCase{"DriveWithoutFolder", "C:APP.EXE", "C:TAGLINES.TAG"},
        ModulePathCase{"None", "-", "TAGLINES.TAG"},
        ModulePathCase{"NetworkPath", "\\\\SERVER\\SHARE\\TOOLS\\APP.EXE",
                       "\\\\SERVER\\SHARE\\TOOLS\\TAGLINES.TAG"},
        ModulePathCase{"LinuxPath", "/usr/local/bin/jestomat", "/usr/local/bin/TAGLINES.TAG"},
        ModulePathCase{"LongestThatFits", "C:" + LongestFolder + "A.EXE",
                       "C:" + LongestFolder + "TAGLINES.TAG"},
        ModulePathCase{"OneCharacterTooLong", "C:" + FolderOneTooLong + "A.EXE", ""},
        // A folder cut to 255 characters would name a wrong place.
        ModulePathCase{"FolderBeyond255", "C:" + FolderOfLength(256) + "A.EXE", ""}),
    CaseName());

}  // namespace
