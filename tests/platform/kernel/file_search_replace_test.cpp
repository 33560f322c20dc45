// Searching a folder by a pattern, replacing a file by another, and the final
// path of an open file: what a save needs to find its leftovers and to put
// its new file in place.
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "tests/platform/kernel/files_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/wine.h"

namespace {

// Each test makes its own entries in the fixture's folder, calls the Win32 function and compares
// the outcome with the names found, the files' content or the open file's path. An empty set in
// SearchCase and an error other than NO_ERROR in ReplaceCase select the failure checks. The last
// error is read before a later cleanup call can change it.
struct SearchCase {
    const char *name;
    const char *pattern;          // below the test's folder
    std::set<std::string> found;  // empty: the search finds nothing
    DWORD error;                  // the error when it finds nothing
};

void PrintTo(const SearchCase &c, std::ostream *out) { *out << c.name; }

class Search : public Files, public testing::WithParamInterface<SearchCase> {};

TEST_P(Search, FindsTheNamesThatMatch)
{
    const SearchCase &c = GetParam();
    Make(Entry::File, "TAGLINES.TAG");
    Make(Entry::File, "TAGLINES.TAG.~0A1B2C");
    Make(Entry::File, "taglines.tag.~ffffff");
    // Has five characters after the tilde where the pattern has six question marks, so a search
    // that lets a question mark stand for nothing would wrongly find it.
    Make(Entry::File, "TAGLINES.TAG.~0A1B2");
    Make(Entry::File, "other.txt");
    Make(Entry::Folder, "sub");
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(folder.File(c.pattern).c_str(), &data);
    if (c.found.empty()) {
        EXPECT_EQ(search, INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
        return;
    }
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << GetLastError();
    std::set<std::string> found;
    // FindFirstFileA has already filled in the first match, so the body runs once before
    // FindNextFileA is asked for more. The set makes the order of the matches irrelevant.
    do {
        found.insert(data.cFileName);
        EXPECT_EQ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                  std::string(data.cFileName) == "sub");
    } while (FindNextFileA(search, &data));
    // FindNextFileA returns false both at the end and on a failure; only this error shows that the
    // search ran to its end.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    EXPECT_EQ(found, c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Search,
    testing::Values(SearchCase{"QuestionMarksWithoutRegardToCase",
                               "TAGLINES.TAG.~??????",
                               {"TAGLINES.TAG.~0A1B2C", "taglines.tag.~ffffff"},
                               NO_ERROR},
                    SearchCase{"Star", "*.txt", {"other.txt"}, NO_ERROR},
                    SearchCase{"ExactName", "other.txt", {"other.txt"}, NO_ERROR},
                    SearchCase{"Folder", "sub", {"sub"}, NO_ERROR},
                    SearchCase{"NothingMatches", "nothing*", {}, ERROR_FILE_NOT_FOUND},
                    SearchCase{"MissingFolder", "missing/*", {}, ERROR_PATH_NOT_FOUND}),
    CaseName());

TEST_F(Files, SearchTellsAReadOnlyFile)
{
    Make(Entry::ReadOnlyFile, "f");
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(folder.File("f").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_NE(data.dwFileAttributes & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(data.nFileSizeLow, 3u);
    FindClose(search);
}

struct ReplaceCase {
    const char *name;
    Entry replaced;
    bool replacedHeld;
    Entry replacement;
    DWORD error;  // NO_ERROR when the replacement takes the file's place
};

void PrintTo(const ReplaceCase &c, std::ostream *out) { *out << c.name; }

class Replace : public Files, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(Replace, PutsTheReplacementInTheFilesPlaceOrLeavesBoth)
{
    const ReplaceCase &c = GetParam();
    const std::string replaced = Make(c.replaced, "old", "old");
    const std::string replacement = Make(c.replacement, "new", "new");
    // The handle stays open across the ReplaceFileA call, which in HeldFileStays must then fail
    // with ERROR_SHARING_VIOLATION.
    HANDLE held =
        c.replacedHeld ? Open(replaced, GENERIC_READ, 0, OPEN_EXISTING) : INVALID_HANDLE_VALUE;
    const BOOL done =
        ReplaceFileA(replaced.c_str(), replacement.c_str(), nullptr, 0, nullptr, nullptr);
    // Kept before CloseHandle and the file reads below, which may set the last error themselves.
    const DWORD error = GetLastError();
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    if (c.error == NO_ERROR) {
        EXPECT_TRUE(done) << error;
        EXPECT_EQ(TempFolder::Read(replaced), "new");
        EXPECT_FALSE(std::filesystem::exists(replacement));
        return;
    }
    EXPECT_FALSE(done);
    EXPECT_EQ(error, c.error);
    // Content is compared only for a side that was made as a plain file. In MissingReplacement
    // that leaves the old file, which must still hold "old".
    if (c.replaced == Entry::File) {
        EXPECT_EQ(TempFolder::Read(replaced), "old");
    }
    if (c.replacement == Entry::File) {
        EXPECT_EQ(TempFolder::Read(replacement), "new");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Replace,
                         testing::Values(ReplaceCase{"Replaces", Entry::File, false, Entry::File,
                                                     NO_ERROR},
                                         ReplaceCase{"HeldFileStays", Entry::File, true,
                                                     Entry::File, ERROR_SHARING_VIOLATION},
                                         ReplaceCase{"MissingReplacement", Entry::File, false,
                                                     Entry::None, ERROR_FILE_NOT_FOUND}),
                         CaseName());

TEST_F(Files, FinalPathNamesTheOpenFile)
{
    HANDLE file = Open(Make(Entry::File, "f"), GENERIC_READ, 0, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char path[2 * MAX_PATH];
    const DWORD length = GetFinalPathNameByHandleA(file, path, sizeof path, 0);
    // More than 2 characters makes the index length - 2 valid and also ensures that the two-byte
    // buffer below is too small. A length under the buffer's size means that the path was written,
    // since a buffer that is too small yields the needed size instead.
    ASSERT_GT(length, 2u);
    ASSERT_LT(length, sizeof path);
    // Only the last separator and the name are compared, because the front of a final path may be
    // spelled differently from the path used to open the file.
    EXPECT_TRUE(path[length - 2] == '\\' || path[length - 2] == '/') << path;
    EXPECT_EQ(path[length - 1], 'f') << path;
    char small[2];
    // The size it needs, the terminating zero included, which Wine leaves out.
    EXPECT_EQ(GetFinalPathNameByHandleA(file, small, sizeof small, 0),
              RunningUnderWine() ? length : length + 1);
    CloseHandle(file);
}

}  // namespace
