// Files: opening rules and their errors, sharing within a process, reads and
// writes, sizes and positions, moving and deleting.
#include <filesystem>
#include <string>

#include "tests/support/case_name.h"
#include "tests/platform/kernel/files_fixture.h"
#include "tests/support/wine.h"

namespace {

// Drives the Win32 file calls through whole sequences and compares return values, last errors and
// file content with what Windows gives. Opening, sharing, seeking, moving and deleting run from
// tables: a row names what Make puts in the test's folder, the arguments of the call under test
// and the result it must have. The other tests follow one or two handles through a fixed order of
// calls, where each expected position or size rests on the calls before it. Content is checked
// through TempFolder::Read, so it does not depend on the handle being tested.
struct OpenCase {
    const char *name;
    Entry entry;
    const char *path;  // added to the made entry's path; null for the empty path
    DWORD access;
    DWORD disposition;
    DWORD error;  // NO_ERROR when the open succeeds
};

// googletest finds this by argument-dependent lookup and prints a failing parameter with it, so it
// must stay in the namespace of the struct. Without it the row would be shown as raw bytes.
void PrintTo(const OpenCase &c, std::ostream *os) { *os << c.name; }

// Files already derives from testing::Test, so only WithParamInterface is added; TestWithParam
// would bring in a second Test base.
class OpenRules : public Files, public testing::WithParamInterface<OpenCase> {};

// Read-only files are refused for writing even though the tests may run as
// root, whom the file system itself would let write.
TEST_P(OpenRules, OpensOrFailsWithTheWindowsError)
{
    const OpenCase &c = GetParam();
    // A null path makes nothing and opens the empty path. Otherwise the entry is made first and
    // the suffix goes on the path that Make returns: "/x" with Entry::None gives f/x where f is
    // missing, and with Entry::File gives f/x where f is a file.
    std::string path = c.path == nullptr ? std::string() : Make(c.entry, "f") + c.path;
    // Making the entry may have left an error behind. Clearing it means that the error compared
    // below was set by the open itself, and an open that fails without setting one is caught.
    SetLastError(NO_ERROR);
    HANDLE file = Open(path, c.access, 0, c.disposition);
    if (c.error == NO_ERROR) {
        // The assertion leaves the test at once, so a failed open never reaches CloseHandle.
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
        // CreateFileA reports failure as INVALID_HANDLE_VALUE, not null, so null has to be ruled
        // out separately.
        EXPECT_NE(file, nullptr);
        EXPECT_TRUE(CloseHandle(file));
    } else {
        EXPECT_EQ(file, INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    // Content is checked after refused opens too, since only a successful CREATE_ALWAYS may empty
    // the file. ReadOnlyFileRefusesCreateAlways expects ERROR_ACCESS_DENIED, so emptied is false
    // and "old" must still be there.
    if (c.entry == Entry::File || c.entry == Entry::ReadOnlyFile) {
        bool emptied = c.error == NO_ERROR && c.disposition == CREATE_ALWAYS;
        EXPECT_EQ(TempFolder::Read(folder.File("f")), emptied ? "" : "old");
    }
}

// The errors tell a missing last name (f, ERROR_FILE_NOT_FOUND) from a missing or unusable folder
// before it (f/x, ERROR_PATH_NOT_FOUND). UnknownDisposition passes 0, which is below CREATE_NEW,
// the lowest valid disposition.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenRules,
    testing::Values(
        OpenCase{"ReadExisting", Entry::File, "", GENERIC_READ, OPEN_EXISTING, NO_ERROR},
        OpenCase{"CreateAlwaysEmptiesExisting", Entry::File, "", GENERIC_WRITE, CREATE_ALWAYS,
                 NO_ERROR},
        OpenCase{"CreateAlwaysMakesNew", Entry::None, "", GENERIC_WRITE, CREATE_ALWAYS, NO_ERROR},
        OpenCase{"ReadOnlyFileReads", Entry::ReadOnlyFile, "", GENERIC_READ, OPEN_EXISTING,
                 NO_ERROR},
        OpenCase{"ReadOnlyFileRefusesWrite", Entry::ReadOnlyFile, "", GENERIC_WRITE, OPEN_EXISTING,
                 ERROR_ACCESS_DENIED},
        OpenCase{"ReadOnlyFileRefusesReadWrite", Entry::ReadOnlyFile, "", kReadWrite, OPEN_EXISTING,
                 ERROR_ACCESS_DENIED},
        OpenCase{"ReadOnlyFileRefusesCreateAlways", Entry::ReadOnlyFile, "", GENERIC_WRITE,
                 CREATE_ALWAYS, ERROR_ACCESS_DENIED},
        OpenCase{"MissingFile", Entry::None, "", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        OpenCase{"MissingFolder", Entry::None, "/x", GENERIC_READ, OPEN_EXISTING,
                 ERROR_PATH_NOT_FOUND},
        OpenCase{"MissingFolderOnCreate", Entry::None, "/x", GENERIC_WRITE, CREATE_ALWAYS,
                 ERROR_PATH_NOT_FOUND},
        OpenCase{"FileAsFolder", Entry::File, "/x", GENERIC_READ, OPEN_EXISTING,
                 ERROR_PATH_NOT_FOUND},
        OpenCase{"FolderForReading", Entry::Folder, "", GENERIC_READ, OPEN_EXISTING,
                 ERROR_ACCESS_DENIED},
        OpenCase{"FolderForWriting", Entry::Folder, "", GENERIC_WRITE, CREATE_ALWAYS,
                 ERROR_ACCESS_DENIED},
        OpenCase{"CreateNewOnExisting", Entry::File, "", GENERIC_WRITE, CREATE_NEW,
                 ERROR_FILE_EXISTS},
        OpenCase{"UnknownDisposition", Entry::File, "", GENERIC_READ, 0, ERROR_INVALID_PARAMETER},
        OpenCase{"EmptyPath", Entry::None, nullptr, GENERIC_READ, OPEN_EXISTING,
                 ERROR_PATH_NOT_FOUND}),
    CaseName());

// One pair of opens of the same file. The first handle reads in every row, so the rows vary only
// what it shares and what the second open asks for and shares.
struct ShareCase {
    const char *name;
    DWORD firstShare;
    DWORD secondAccess;
    DWORD secondShare;
    bool secondOpens;
};

void PrintTo(const ShareCase &c, std::ostream *os) { *os << c.name; }

class Sharing : public Files, public testing::WithParamInterface<ShareCase> {};

TEST_P(Sharing, SecondOpenInTheSameProcess)
{
    const ShareCase &c = GetParam();
    std::string path = Make(Entry::File, "f");
    HANDLE first = Open(path, GENERIC_READ, c.firstShare, OPEN_EXISTING);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    // Sharing is checked both ways: the second access must be allowed by the first handle's share
    // mode, and the first handle's reading by the second's. In SharedRefusesExclusive the first
    // handle would admit a reader, but the second open shares nothing while a reader is there, so
    // it fails.
    HANDLE second = Open(path, c.secondAccess, c.secondShare, OPEN_EXISTING);
    if (c.secondOpens) {
        EXPECT_NE(second, INVALID_HANDLE_VALUE);
        CloseHandle(second);
    } else {
        EXPECT_EQ(second, INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    CloseHandle(first);
    // The arguments are those of the second open, so the closing of the first handle is what makes
    // a refused open succeed now.
    HANDLE afterClose = Open(path, c.secondAccess, c.secondShare, OPEN_EXISTING);
    EXPECT_NE(afterClose, INVALID_HANDLE_VALUE) << "closing the first handle frees the file";
    CloseHandle(afterClose);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sharing,
    testing::Values(ShareCase{"ExclusiveRefusesReader", 0, GENERIC_READ, FILE_SHARE_READ, false},
                    ShareCase{"ExclusiveRefusesExclusive", 0, GENERIC_READ, 0, false},
                    ShareCase{"SharedRefusesExclusive", FILE_SHARE_READ, GENERIC_READ, 0, false},
                    ShareCase{"SharedAdmitsShared", FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ,
                              true}),
    CaseName());

TEST_F(Files, CreateAlwaysOnAHeldFileLeavesItWhole)
{
    std::string path = Make(Entry::File, "f");
    HANDLE held = Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // This open conflicts both ways: the held handle does not share writing, and the new open does
    // not share the reading already going on.
    EXPECT_EQ(Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    // Read while the first handle is still open, so this is the content just as the refused open
    // left it.
    EXPECT_EQ(TempFolder::Read(path), "old");
    CloseHandle(held);
}

TEST_F(Files, ReadsWholeAndShortAtTheEnd)
{
    // Six bytes are read as 4, then 2 of the 8 asked for, then 0. A short or empty read still
    // returns TRUE, so a caller has to look at the count to find the end.
    HANDLE file = Open(Make(Entry::File, "f", "abcdef"), GENERIC_READ, 0, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[8] = {};
    DWORD got = 99;
    EXPECT_TRUE(ReadFile(file, buffer, 4, &got, nullptr));
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(std::string(buffer, got), "abcd");
    EXPECT_TRUE(ReadFile(file, buffer, 8, &got, nullptr)) << "the end of the file is no error";
    EXPECT_EQ(std::string(buffer, got), "ef");
    EXPECT_TRUE(ReadFile(file, buffer, 8, &got, nullptr));
    EXPECT_EQ(got, 0u);
    EXPECT_FALSE(WriteFile(file, "x", 1, &got, nullptr)) << "the handle has no write access";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(got, 0u);
    // Flushing needs write access just as writing does, so a handle opened with GENERIC_READ alone
    // is refused.
    EXPECT_FALSE(FlushFileBuffers(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(CloseHandle(file));
}

TEST_F(Files, ClosedHandleIsInvalid)
{
    HANDLE file = Open(Make(Entry::File, "f"), GENERIC_READ, 0, OPEN_EXISTING);
    ASSERT_TRUE(CloseHandle(file));
    char byte;
    // The count starts at a value that no read here can give, so the 0 expected below shows that
    // the failed read wrote it.
    DWORD got = 99;
    // No file is opened between the close and these calls. Windows may give a closed handle's
    // value to a new handle, and the calls would then reach another file.
    EXPECT_FALSE(ReadFile(file, &byte, 1, &got, nullptr));
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // GetFileSize signals failure by this value rather than by FALSE, since 0 is a valid size.
    EXPECT_EQ(GetFileSize(file, nullptr), INVALID_FILE_SIZE);
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // INVALID_HANDLE_VALUE is also the current process's pseudo handle,
    // whose closing does nothing.
    EXPECT_TRUE(CloseHandle(INVALID_HANDLE_VALUE));
}

struct SeekCase {
    const char *name;
    LONG distance;
    DWORD method;
    DWORD position;  // INVALID_SET_FILE_POINTER when the move fails
    // Compared only when position is INVALID_SET_FILE_POINTER; in the other rows it is not looked
    // at.
    DWORD error;
};

void PrintTo(const SeekCase &c, std::ostream *os) { *os << c.name; }

class FilePointer : public Files, public testing::WithParamInterface<SeekCase> {};

// The file holds 10 bytes and the position starts at 4.
TEST_P(FilePointer, MovesFromTheChosenOrigin)
{
    const SeekCase &c = GetParam();
    HANDLE file = Open(Make(Entry::File, "f", "0123456789"), GENERIC_READ, 0, OPEN_EXISTING);
    // Starting at 4 keeps the origins apart: a distance of 7 gives 7 from the beginning, but would
    // give 11 from the current position.
    ASSERT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
    EXPECT_EQ(SetFilePointer(file, c.distance, nullptr, c.method), c.position);
    if (c.position == INVALID_SET_FILE_POINTER) {
        // Must be read before the next SetFilePointer, which may change the last error.
        EXPECT_EQ(GetLastError(), c.error);
    }
    // A move of 0 from the current position returns the position without changing it.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT),
              c.position == INVALID_SET_FILE_POINTER ? 4u : c.position)
        << "a failed move leaves the position";
    CloseHandle(file);
}

// From position 4 of 10 bytes, -4 reaches 0, the lowest position there is, while -5 would give -1
// and fails. Moving 5 from the end gives 15, as a position may lie beyond the file. Method 3 is
// one more than FILE_END, the last of the known origins.
INSTANTIATE_TEST_SUITE_P(Cases, FilePointer,
                         testing::Values(SeekCase{"FromBegin", 7, FILE_BEGIN, 7, NO_ERROR},
                                         SeekCase{"FromCurrent", 3, FILE_CURRENT, 7, NO_ERROR},
                                         SeekCase{"BackFromCurrent", -4, FILE_CURRENT, 0, NO_ERROR},
                                         SeekCase{"FromEnd", -2, FILE_END, 8, NO_ERROR},
                                         SeekCase{"PastEnd", 5, FILE_END, 15, NO_ERROR},
                                         SeekCase{"BeforeStart", -5, FILE_CURRENT,
                                                  INVALID_SET_FILE_POINTER, ERROR_NEGATIVE_SEEK},
                                         SeekCase{"UnknownMethod", 0, 3, INVALID_SET_FILE_POINTER,
                                                  ERROR_INVALID_PARAMETER}),
                         CaseName());

TEST_F(Files, SizeAndHighPartsOfPositions)
{
    HANDLE file = Open(Make(Entry::None, "f"), kReadWrite, 0, CREATE_ALWAYS);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, "hello", 5, &written, nullptr));
    EXPECT_EQ(written, 5u);
    EXPECT_TRUE(FlushFileBuffers(file));
    // Starts at 99 so that the 0 expected below proves the high part was written.
    DWORD high = 99;
    EXPECT_EQ(GetFileSize(file, &high), 5u);
    EXPECT_EQ(high, 0u);
    // 4 GiB + 1 as a high and a low part: the position lies past the 32 bits.
    LONG moveHigh = 1;
    // The high part goes in and comes back through the pointer, while the return value is the low
    // part alone: 4294967297 comes back as 1 and 1.
    EXPECT_EQ(SetFilePointer(file, 1, &moveHigh, FILE_BEGIN), 1u);
    EXPECT_EQ(moveHigh, 1);
    // The move beyond 4 GiB wrote nothing, so the end is still at 5.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_END), 5u);
    CloseHandle(file);
}

// The position and the size as reads, writes and moves leave them, in a
// file held without sharing.
TEST_F(Files, PositionAndSizeFollowReadsWritesAndMoves)
{
    const std::string path = Make(Entry::None, "f");
    HANDLE file = Open(path, kReadWrite, 0, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(file, "hello", 5, &done, nullptr));
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 5u);
    EXPECT_EQ(GetFileSize(file, nullptr), 5u);

    char read[4] = {};
    ASSERT_EQ(SetFilePointer(file, 1, nullptr, FILE_BEGIN), 1u);
    ASSERT_TRUE(ReadFile(file, read, 2, &done, nullptr));
    EXPECT_EQ(std::string(read, done), "el");
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 3u);

    // Writing 4 bytes at position 3 covers 3 to 6: "lo" is replaced and two bytes are added, which
    // makes "helXYZW" of 7 bytes.
    ASSERT_TRUE(WriteFile(file, "XYZW", 4, &done, nullptr));
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 7u);
    EXPECT_EQ(GetFileSize(file, nullptr), 7u) << "a write past the end makes the file longer";

    // Three past the end of 7 bytes is 10. The read there succeeds with 0 bytes and so leaves the
    // position at 10.
    EXPECT_EQ(SetFilePointer(file, 3, nullptr, FILE_END), 10u);
    ASSERT_TRUE(ReadFile(file, read, 4, &done, nullptr));
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 10u);
    EXPECT_EQ(GetFileSize(file, nullptr), 7u) << "neither a move nor a read past the end does";

    // Written at position 10, this byte makes the size 11 and leaves a gap at 7 to 9, which must
    // read as zeros.
    ASSERT_TRUE(WriteFile(file, "!", 1, &done, nullptr));
    EXPECT_EQ(GetFileSize(file, nullptr), 11u);
    CloseHandle(file);
    // The length is given because the text holds zero bytes; without it the string would end after
    // "helXYZW". The handle shared nothing, so it is closed before the file is read.
    EXPECT_EQ(TempFolder::Read(path), std::string("helXYZW\0\0\0!", 11));
}

// A handle that shares the file for writing sees the size that another
// handle's writes give it.
TEST_F(Files, SharedFileSizeFollowsAnotherHandlesWrites)
{
    const std::string path = Make(Entry::File, "f", "abc");
    // The reader has to share writing and the writer has to share reading, or the second open
    // would be refused.
    const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE reader = Open(path, GENERIC_READ, sharing, OPEN_EXISTING);
    HANDLE writer = Open(path, GENERIC_WRITE, sharing, OPEN_EXISTING);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(reader, nullptr), 3u);
    DWORD done = 0;
    // A new handle starts at position 0. Without this move "defg" would replace "abc" and give 4
    // bytes instead of 3 + 4 = 7.
    ASSERT_EQ(SetFilePointer(writer, 0, nullptr, FILE_END), 3u);
    ASSERT_TRUE(WriteFile(writer, "defg", 4, &done, nullptr));
    // The reader was already asked for its size before the write, so a size remembered from then
    // would show as 3 here.
    EXPECT_EQ(GetFileSize(reader, nullptr), 7u);
    EXPECT_EQ(SetFilePointer(reader, 0, nullptr, FILE_END), 7u);
    CloseHandle(writer);
    CloseHandle(reader);
}

// The source lies at "new" and the target at "old" in the test's folder. The move goes to
// targetPath, which is the target itself except in the row whose folder "no" does not exist.
struct MoveCase {
    const char *name;
    Entry source;
    Entry target;
    bool targetHeld;
    const char *targetPath;  // below the test's folder
    DWORD flags;
    DWORD error;  // NO_ERROR when the move succeeds
};

void PrintTo(const MoveCase &c, std::ostream *os) { *os << c.name; }

class MoveRules : public Files, public testing::WithParamInterface<MoveCase> {};

TEST_P(MoveRules, MovesOrRefusesAsWindowsDoes)
{
    const MoveCase &c = GetParam();
    if (c.target == Entry::ReadOnlyFile && RunningUnderWine())
        GTEST_SKIP() << "Wine replaces a read-only file, which Windows refuses to";
    // Source and target hold different bytes, so the content found afterwards tells which of the
    // two files lies under a name.
    std::string source = Make(c.source, "new", "new");
    std::string target = Make(c.target, "old", "old");
    std::string targetPath = folder.File(c.targetPath);
    HANDLE held =
        c.targetHeld ? Open(target, GENERIC_READ, 0, OPEN_EXISTING) : INVALID_HANDLE_VALUE;
    BOOL moved = MoveFileExA(source.c_str(), targetPath.c_str(), c.flags);
    // Kept before the held handle is closed, as CloseHandle and the later checks may change the
    // last error.
    DWORD error = GetLastError();
    // The handle shares nothing, so it has to go before the content of the target is read.
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    if (c.error == NO_ERROR) {
        EXPECT_TRUE(moved) << error;
        EXPECT_EQ(TempFolder::Read(targetPath), "new");
        EXPECT_FALSE(std::filesystem::exists(source));
    } else {
        // A refused move must leave both sides as they were. Content is compared only where the
        // row made a file, as a folder or a missing entry has none.
        EXPECT_FALSE(moved);
        EXPECT_EQ(error, c.error);
        if (c.source == Entry::File) {
            EXPECT_EQ(TempFolder::Read(source), "new");
        }
        if (c.target == Entry::File || c.target == Entry::ReadOnlyFile) {
            EXPECT_EQ(TempFolder::Read(target), "old");
        }
    }
}

// Without MOVEFILE_REPLACE_EXISTING, a file in the way gives ERROR_ALREADY_EXISTS. With it, a held
// target gives ERROR_ACCESS_DENIED, and not the ERROR_SHARING_VIOLATION that opening or deleting a
// held file gives.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveRules,
    testing::Values(MoveCase{"ToFreeName", Entry::File, Entry::None, false, "old", 0, NO_ERROR},
                    MoveCase{"OverFileRefusedWithoutReplace", Entry::File, Entry::File, false,
                             "old", 0, ERROR_ALREADY_EXISTS},
                    MoveCase{"ReplacesFile", Entry::File, Entry::File, false, "old",
                             MOVEFILE_REPLACE_EXISTING, NO_ERROR},
                    MoveCase{"ReplacesWritingThrough", Entry::File, Entry::File, false, "old",
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, NO_ERROR},
                    MoveCase{"ReadOnlyTargetRefused", Entry::File, Entry::ReadOnlyFile, false,
                             "old", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
                    MoveCase{"HeldTargetRefused", Entry::File, Entry::File, true, "old",
                             MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
                    MoveCase{"FolderTargetRefused", Entry::File, Entry::Folder, false, "old",
                             MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
                    MoveCase{"MissingSource", Entry::None, Entry::None, false, "old", 0,
                             ERROR_FILE_NOT_FOUND},
                    MoveCase{"MissingTargetFolder", Entry::File, Entry::None, false, "no/old", 0,
                             ERROR_PATH_NOT_FOUND}),
    CaseName());

struct DeleteCase {
    const char *name;
    Entry entry;
    bool held;
    DWORD error;  // NO_ERROR when the file goes
};

void PrintTo(const DeleteCase &c, std::ostream *os) { *os << c.name; }

class DeleteRules : public Files, public testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteRules, DeletesOrRefusesAsWindowsDoes)
{
    const DeleteCase &c = GetParam();
    std::string path = Make(c.entry, "f");
    // The handle shares reading but not deletion, which is what makes DeleteFileA fail with
    // ERROR_SHARING_VIOLATION.
    HANDLE held =
        c.held ? Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING) : INVALID_HANDLE_VALUE;
    BOOL deleted = DeleteFileA(path.c_str());
    DWORD error = GetLastError();
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    // The comparison turns true into 1, so a successful delete has to return exactly TRUE and not
    // just some non-zero value.
    EXPECT_EQ(deleted, c.error == NO_ERROR);
    // The last error means something only after a failure; a successful call need not reset it.
    if (c.error != NO_ERROR) {
        EXPECT_EQ(error, c.error);
    }
    // An entry remains only if there was one and its delete was refused. The Missing row fails as
    // well, yet nothing may exist afterwards.
    EXPECT_EQ(std::filesystem::exists(path), c.entry != Entry::None && c.error != NO_ERROR);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteRules,
    testing::Values(DeleteCase{"File", Entry::File, false, NO_ERROR},
                    DeleteCase{"ReadOnlyFile", Entry::ReadOnlyFile, false, ERROR_ACCESS_DENIED},
                    DeleteCase{"HeldFile", Entry::File, true, ERROR_SHARING_VIOLATION},
                    DeleteCase{"Folder", Entry::Folder, false, ERROR_ACCESS_DENIED},
                    DeleteCase{"Missing", Entry::None, false, ERROR_FILE_NOT_FOUND}),
    CaseName());

}  // namespace
