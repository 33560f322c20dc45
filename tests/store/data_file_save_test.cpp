#include <filesystem>
#include <string>

#include "tests/store/store_fixture.h"

namespace {

using SaveDataFile = StoreTest;

TEST_F(SaveDataFile, WritesSignatureCountAndText)
{
    FilledStore store("ab\0c\0"s);
    store.Modified = 1;
    ASSERT_EQ(store.SaveDataFile(DataFilePath), 1);
    EXPECT_EQ(TempFolder::Read(DataFilePath),
              "JESTOMAT DATA FILE\x1A\0"s "\x02\0\0\0"s "ab\0c\0"s);
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TAG"});
    // Saving changes nothing in the store.
    EXPECT_EQ(TextOf(store), "ab\0c\0"s);
    EXPECT_EQ(store.Count, 2u);
    EXPECT_EQ(store.Modified, 1);
}

TEST_F(SaveDataFile, ReplacesAnExistingDataFile)
{
    folder.Write("TAGLINES.TAG", DataFileImage(2, OldCollection) + "longer than the new one");
    FilledStore store("new\0"s);
    ASSERT_EQ(store.SaveDataFile(DataFilePath), 1);
    EXPECT_EQ(TempFolder::Read(DataFilePath), DataFileImage(1, "new\0"s));
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TAG"});
}

TEST_F(SaveDataFile, WritesBackALoadedFileByteForByte)
{
    for (const std::string &text : {"ab\0c\0"s, "\0\0"s, "a\r\nb\0\x1A\n\xE9\xFF\0"s,
                                    std::string(10000, '\0')}) {
        const std::string image = DataFileImage(ZeroBytesIn(text), text);
        const std::string original = folder.Write("original.tag", image);
        TaglineStore store;
        ASSERT_EQ(store.LoadDataFile(original.c_str()), 1);
        ASSERT_EQ(store.SaveDataFile(DataFilePath), 1);
        EXPECT_EQ(TempFolder::Read(DataFilePath), image);
    }
}

TEST_F(SaveDataFile, CollectionWithoutTaglinesIsWrittenAndNotLoadedAgain)
{
    FilledStore store("only\0"s);
    store.Current = 0;
    store.DeleteCurrent();
    ASSERT_EQ(store.SaveDataFile(DataFilePath), 1);
    EXPECT_EQ(TempFolder::Read(DataFilePath), DataFileImage(0, ""));
    TaglineStore next;
    EXPECT_EQ(next.LoadDataFile(DataFilePath), 0);
}

TEST_F(SaveDataFile, CollectionAboveTheLimitIsWrittenAndNotLoadedAgain)
{
    FilledStore store(std::string(10000, '\0'));
    ASSERT_EQ(store.AddTagline("one more"), 1);
    ASSERT_EQ(store.SaveDataFile(DataFilePath), 1);
    EXPECT_EQ(TempFolder::Read(DataFilePath), DataFileImage(10001, std::string(10000, '\0') + "one more\0"s));
    TaglineStore next;
    EXPECT_EQ(next.LoadDataFile(DataFilePath), 0);
}

TEST_F(SaveDataFile, TemporaryFileLeftByAnInterruptedSaveIsReplaced)
{
    folder.Write("TAGLINES.TA~", "half a coll");
    FilledStore store("ab\0"s);
    ASSERT_EQ(store.SaveDataFile(DataFilePath), 1);
    EXPECT_EQ(TempFolder::Read(DataFilePath), DataFileImage(1, "ab\0"s));
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TAG"});
}

TEST_F(SaveDataFile, PathEndingInTheTemporaryMarkIsSavedToo)
{
    const std::string path = folder.File("TAGLINES.TA~");
    FilledStore store("ab\0"s);
    ASSERT_EQ(store.SaveDataFile(path.c_str()), 1);
    EXPECT_EQ(TempFolder::Read(path), DataFileImage(1, "ab\0"s));
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TA~"});
}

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
    CloseHandle(holder);
    EXPECT_EQ(TempFolder::Read(DataFilePath), old);
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TAG"});
}

TEST_F(SaveDataFile, DataFileInAMissingFolderIsNotCreated)
{
    const std::string path = folder.File("missing/TAGLINES.TAG");
    FilledStore store("new\0"s);
    EXPECT_EQ(store.SaveDataFile(path.c_str()), 0);
    EXPECT_TRUE(FilesInFolder().empty());
}

}  // namespace
