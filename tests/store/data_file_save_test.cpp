/*
 * Saves collections with SaveDataFile and compares the resulting file, and the whole list of names
 * in the folder, with what is expected. A successful save leaves the new image under the data
 * file's name and no temporary file of its own; a refused one returns 0 and leaves the old file
 * unchanged. Refusals come from the collection, when it is empty or above 10000 taglines, or from
 * the target, when it is read-only, held or has no folder. The stale-file cases put other things
 * where temporary files may lie and check which of them survive.
 */
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/store/store_fixture.h"
#include "tests/support/case_name.h"

namespace {

using SaveDataFile = StoreTest;

TEST_F(SaveDataFile, WritesSignatureCountAndText)
{
    FilledStore store("ab\0c\0"s);
    store.Modified = 1;
    ASSERT_EQ(store.SaveDataFile(DataFilePath), 1);
    // The bytes are spelled out here and not built by DataFileImage, so the format is checked
    // independently of that helper. The count is stored with its low byte first.
    EXPECT_EQ(TempFolder::Read(DataFilePath),
              "JESTOMAT DATA FILE\x1A\0"s
              "\x02\0\0\0"s
              "ab\0c\0"s);
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TAG"});
    // Saving changes nothing in the store.
    EXPECT_EQ(TextOf(store), "ab\0c\0"s);
    EXPECT_EQ(store.Count, 2u);
    // SaveDataFile leaves the flag set; SaveIfModified is the one that clears it.
    EXPECT_EQ(store.Modified, 1);
}

TEST_F(SaveDataFile, ReplacesAnExistingDataFile)
{
    // The old file is longer than the new image, so writing over it without cutting it would leave
    // a visible tail.
    folder.Write("TAGLINES.TAG", DataFileImage(2, OldCollection) + "longer than the new one");
    FilledStore store("new\0"s);
    ASSERT_EQ(store.SaveDataFile(DataFilePath), 1);
    EXPECT_EQ(TempFolder::Read(DataFilePath), DataFileImage(1, "new\0"s));
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TAG"});
}

TEST_F(SaveDataFile, WritesBackALoadedFileByteForByte)
{
    // Line ends and the 0x1A byte would suffer in a text-mode read or write on Windows. The last
    // text is 10000 empty taglines, exactly the limit.
    for (const std::string &text :
         {"ab\0c\0"s, "\0\0"s, "a\r\nb\0\x1A\n\xE9\xFF\0"s, std::string(10000, '\0')}) {
        const std::string image = DataFileImage(ZeroBytesIn(text), text);
        // The input has a name of its own, so the image compared below can only come from the
        // save.
        const std::string original = folder.Write("original.tag", image);
        TaglineStore store;
        ASSERT_EQ(store.LoadDataFile(original.c_str()), 1);
        ASSERT_EQ(store.SaveDataFile(DataFilePath), 1);
        EXPECT_EQ(TempFolder::Read(DataFilePath), image);
    }
}

// A collection that the next start would refuse is not saved: the data file
// keeps the collection it held.
struct RefusedCollection {
    // One collection the save must refuse, either because of its size or because its last tagline
    // was deleted.
    const char *name;
    std::string text;    // taglines, each ended by a zero byte
    bool deleteTheOnly;  // the only tagline deleted, as the Delete command does
};

void PrintTo(const RefusedCollection &c, std::ostream *out) { *out << c.name; }

class UnloadableCollection : public StoreTest,
                             public testing::WithParamInterface<RefusedCollection> {};

TEST_P(UnloadableCollection, IsNotSavedAndTheDataFileStaysAsItWas)
{
    const std::string old = DataFileImage(2, OldCollection);
    folder.Write("TAGLINES.TAG", old);
    FilledStore store(GetParam().text);
    if (GetParam().deleteTheOnly) {
        // DeleteCurrent works on the selected tagline, so the only one is selected first. What
        // remains has a count of zero, which a load refuses.
        store.Current = 0;
        store.DeleteCurrent();
    }
    EXPECT_EQ(store.SaveDataFile(DataFilePath), 0);
    EXPECT_EQ(TempFolder::Read(DataFilePath), old);
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TAG"});
}

// A text of n zero bytes is n empty taglines. 70000 doesn't fit in 16 bits: cut to them it would
// be 70000 - 65536 = 4464, which would pass a check against the limit.
INSTANTIATE_TEST_SUITE_P(
    Collections, UnloadableCollection,
    testing::Values(RefusedCollection{"OnlyTaglineDeleted", "only\0"s, true},
                    RefusedCollection{"OneAboveTheLimit", std::string(10001, '\0'), false},
                    RefusedCollection{"FarAboveTheLimit", std::string(70000, '\0'), false}),
    CaseName());

TEST_F(SaveDataFile, CollectionOfExactlyTheLimitIsSavedAndLoadsAgain)
{
    // 9999 empty taglines and "last" make 10000.
    FilledStore store(std::string(9999, '\0') + "last\0"s);
    ASSERT_EQ(store.SaveDataFile(DataFilePath), 1);
    TaglineStore next;
    EXPECT_EQ(next.LoadDataFile(DataFilePath), 1);
    EXPECT_EQ(next.Count, 10000u);
}

TEST_F(SaveDataFile, SaveIfModifiedWritesOnceWhicheverCallComesFirst)
{
    FilledStore store("ab\0"s);
    store.Modified = 1;
    store.SaveIfModified();
    EXPECT_EQ(TempFolder::Read(DataFilePath), DataFileImage(1, "ab\0"s));
    EXPECT_EQ(store.Modified, 0);

    // With the file gone, a second write would show as a new file, even one with the same content.
    std::filesystem::remove(DataFilePath);
    store.SaveIfModified();
    EXPECT_FALSE(std::filesystem::exists(DataFilePath)) << "written a second time";
}

// What may lie where a save puts its temporary file: at the name earlier
// versions used (TAGLINES.TA~) or at a name of the pattern used now.
enum class Stale { PlainFile, ReadOnlyFile, Folder, HeldFile, LinkToOtherFile, Fifo };

// The entry is a name inside the test's folder; `removed` decides whether that name is still
// expected after the save.
struct StaleCase {
    const char *name;
    const char *entry;
    Stale stale;
    bool removed;  // a leftover of a killed save, which the save removes
};

void PrintTo(const StaleCase &c, std::ostream *out) { *out << c.name; }

class StaleTemporaryFile : public StoreTest, public testing::WithParamInterface<StaleCase> {};

// The save makes a temporary file of its own whatever lies there, and takes
// away only what a killed save left: a plain file nobody holds.
TEST_P(StaleTemporaryFile, NeitherStopsTheSaveNorIsWrittenThrough)
{
    const StaleCase &c = GetParam();
    folder.Write("TAGLINES.TAG", DataFileImage(2, OldCollection));
    const std::string entry = folder.File(c.entry);
    // The folder is compared as a whole, so a temporary file left by the save itself would fail
    // the test too.
    std::set<std::string> expected = {"TAGLINES.TAG"};
    if (!c.removed) expected.insert(c.entry);
    HANDLE holder = INVALID_HANDLE_VALUE;
    switch (c.stale) {
    case Stale::PlainFile:
        folder.Write(c.entry, "half a coll");
        break;
    case Stale::ReadOnlyFile:
        folder.Write(c.entry, "half a coll");
        std::filesystem::permissions(entry, std::filesystem::perms::owner_read);
        break;
    case Stale::Folder:
        std::filesystem::create_directory(entry);
        break;
    case Stale::HeldFile:
        folder.Write(c.entry, "half a coll");
        // Opened with share mode 0 before the save and closed only after it, so the file counts as
        // in use for the whole save.
        holder = CreateFileA(entry.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
        break;
    case Stale::LinkToOtherFile:
        // The link's target is a further file in the same folder, so it has to be expected there
        // as well.
        std::filesystem::create_symlink(folder.Write("other", "someone else's"), entry);
        expected.insert("other");
        break;
    case Stale::Fifo:
#ifndef _WIN32
        // Opening a FIFO for writing normally blocks until a reader appears, so a save that opened
        // this entry could hang.
        ASSERT_EQ(mkfifo(entry.c_str(), 0600), 0);
#endif
        break;
    }

    FilledStore store("new\0"s);
    EXPECT_EQ(store.SaveDataFile(DataFilePath), 1);
    if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
    EXPECT_EQ(TempFolder::Read(DataFilePath), DataFileImage(1, "new\0"s));
    EXPECT_EQ(FilesInFolder(), expected);
    // Three ways to go wrong with a link: replacing it, writing through it into the other file, or
    // renaming it into place, which would make the data file itself a link.
    if (c.stale == Stale::LinkToOtherFile) {
        EXPECT_TRUE(std::filesystem::is_symlink(entry));
        EXPECT_EQ(TempFolder::Read(folder.File("other")), "someone else's");
        EXPECT_FALSE(std::filesystem::is_symlink(DataFilePath));
    }
}

std::vector<StaleCase> StaleCases()
{
    // Each kind of entry is tried under both the earlier name and the present pattern; only the
    // plain files are removed. In OtherName the last character, G, is no hexadecimal digit, so
    // that file is not taken for a leftover and stays.
    std::vector<StaleCase> cases = {
        {"EarlierLeftover", "TAGLINES.TA~", Stale::PlainFile, true},
        {"Leftover", "TAGLINES.TAG.~0A1B2C", Stale::PlainFile, true},
        {"EarlierReadOnly", "TAGLINES.TA~", Stale::ReadOnlyFile, false},
        {"ReadOnly", "TAGLINES.TAG.~0A1B2C", Stale::ReadOnlyFile, false},
        {"EarlierFolder", "TAGLINES.TA~", Stale::Folder, false},
        {"Folder", "TAGLINES.TAG.~0A1B2C", Stale::Folder, false},
        {"EarlierHeld", "TAGLINES.TA~", Stale::HeldFile, false},
        {"Held", "TAGLINES.TAG.~0A1B2C", Stale::HeldFile, false},
        {"OtherName", "TAGLINES.TAG.~0A1B2G", Stale::PlainFile, false},
    };
    // Links and FIFOs are no files a user of Windows makes.
#ifndef _WIN32
    cases.insert(cases.end(),
                 {
                     {"EarlierLinkToOtherFile", "TAGLINES.TA~", Stale::LinkToOtherFile, false},
                     {"LinkToOtherFile", "TAGLINES.TAG.~0A1B2C", Stale::LinkToOtherFile, false},
                     {"EarlierFifo", "TAGLINES.TA~", Stale::Fifo, false},
                     {"Fifo", "TAGLINES.TAG.~0A1B2C", Stale::Fifo, false},
                 });
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, StaleTemporaryFile, testing::ValuesIn(StaleCases()), CaseName());

TEST_F(SaveDataFile, PathEndingInTheTemporaryMarkIsSavedToo)
{
    // The earlier temporary name swaps the last character for '~', as TAGLINES.TAG gives
    // TAGLINES.TA~. For this path the result is the path itself, so clearing old leftovers must
    // not take away the file just saved.
    const std::string path = folder.File("TAGLINES.TA~");
    FilledStore store("ab\0"s);
    ASSERT_EQ(store.SaveDataFile(path.c_str()), 1);
    EXPECT_EQ(TempFolder::Read(path), DataFileImage(1, "ab\0"s));
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TA~"});
}

#ifdef _WIN32
// The new data file takes the old one's place with the old one's attributes.
TEST_F(SaveDataFile, KeepsTheAttributesOfTheDataFile)
{
    folder.Write("TAGLINES.TAG", DataFileImage(2, OldCollection));
    // A newly created file is not hidden by default, so finding the attribute after the save means
    // it was carried over.
    ASSERT_TRUE(SetFileAttributesA(DataFilePath, FILE_ATTRIBUTE_HIDDEN));
    FilledStore store("new\0"s);
    ASSERT_EQ(store.SaveDataFile(DataFilePath), 1);
    EXPECT_NE(GetFileAttributesA(DataFilePath) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(TempFolder::Read(DataFilePath), DataFileImage(1, "new\0"s));
    SetFileAttributesA(DataFilePath, FILE_ATTRIBUTE_NORMAL);
}
#endif

TEST_F(SaveDataFile, EmptyPathWritesNothing)
{
    FilledStore store("ab\0"s);
    EXPECT_EQ(store.SaveDataFile(""), 0);
    EXPECT_TRUE(FilesInFolder().empty());
}

TEST_F(SaveDataFile, ReadOnlyDataFileIsNotReplaced)
{
    const std::string old = DataFileImage(2, OldCollection);
    folder.Write("TAGLINES.TAG", old);
    // On Linux a rename over a file needs write access to the folder and not to the file, so the
    // save has to respect the file's own mode by itself.
    std::filesystem::permissions(DataFilePath, std::filesystem::perms::owner_read);
    FilledStore store("new\0"s);
    EXPECT_EQ(store.SaveDataFile(DataFilePath), 0);
    EXPECT_EQ(TempFolder::Read(DataFilePath), old);
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TAG"});
}

TEST_F(SaveDataFile, DataFileHeldOpenByOthersIsNotReplaced)
{
    const std::string old = DataFileImage(2, OldCollection);
    folder.Write("TAGLINES.TAG", old);
    HANDLE holder = CreateFileA(DataFilePath, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    FilledStore store("new\0"s);
    EXPECT_EQ(store.SaveDataFile(DataFilePath), 0);
    // Closed before the content is read back, because share mode 0 would shut that read out as
    // well.
    CloseHandle(holder);
    EXPECT_EQ(TempFolder::Read(DataFilePath), old);
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TAG"});
}

TEST_F(SaveDataFile, DataFileInAMissingFolderIsNotCreated)
{
    const std::string path = folder.File("missing/TAGLINES.TAG");
    FilledStore store("new\0"s);
    EXPECT_EQ(store.SaveDataFile(path.c_str()), 0);
    // Neither the missing folder nor a temporary file may appear.
    EXPECT_TRUE(FilesInFolder().empty());
}

}  // namespace
