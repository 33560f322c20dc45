/*
 * Loads data files of many shapes into a TaglineStore and checks that each is taken whole or
 * refused. An image is a 20-byte signature, a 4-byte count and the taglines, each ended by a zero
 * byte; the count must equal the number of zero bytes and lie between 1 and 10000. The fixture
 * supplies a folder for each test, into which the cases write their images before the load.
 * Further tests cover what surrounds the content: size, access rights, another holder of the file,
 * and a missing data file that is recovered from a temporary one.
 */
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/store/store_fixture.h"
#include "tests/support/case_name.h"

namespace {

// Takes the image by value, so the caller's constant stays as it is. The offset must lie inside
// the image, as the index is not checked. In the long text of 80-letter taglines, offset 500 * 81
// + 80 = 40580 is the zero byte that ends tagline 500, counted from zero; overwriting it leaves
// 999 zero bytes against a count of 1000.
std::string WithByte(std::string image, size_t offset, char byte)
{
    image[offset] = byte;
    return image;
}

// `count` taglines of `length` letters each, each with its zero byte: a
// text long enough that its zero bytes are counted in many runs.
std::string LetterTaglines(uint32_t count, size_t length)
{
    std::string text;
    // The letter changes from one tagline to the next and starts again at 'a' after 26. Each
    // tagline takes length + 1 bytes, so 1000 of 80 letters make 81000.
    for (uint32_t i = 0; i < count; ++i)
        text += std::string(length, static_cast<char>('a' + i % 26)) + '\0';
    return text;
}

struct FileCase {
    const char *name;
    std::string image;
    bool valid;
};

// GoogleTest finds this by argument lookup and prints the case's name; without it, a failure would
// show the raw bytes of the struct.
void PrintTo(const FileCase &c, std::ostream *os) { *os << c.name; }

class LoadDataFile : public StoreTest, public testing::WithParamInterface<FileCase> {};

TEST_P(LoadDataFile, TakesValidFilesWholeAndRejectsTheRest)
{
    const FileCase &file = GetParam();
    const std::string path = folder.Write("TAGLINES.TAG", file.image);
    TaglineStore store;
    // Marker values: a load must leave the selection and the modified flag alone, whether it
    // succeeds or fails.
    store.Current = 3;
    store.Modified = 1;

    const int loaded = store.LoadDataFile(path.c_str());
    EXPECT_EQ(loaded, file.valid ? 1 : 0);
    if (file.valid) {
        // The text begins at offset 24, after 20 bytes of signature and 4 of count.
        EXPECT_EQ(TextOf(store), file.image.substr(24));
        EXPECT_EQ(store.Count, ZeroBytesIn(file.image.substr(24)));
    } else {
        EXPECT_EQ(store.TextArea, nullptr);
        EXPECT_EQ(store.TextSize, 0u);
        EXPECT_EQ(store.Count, 0u);
    }
    EXPECT_EQ(store.Current, 3u);
    EXPECT_EQ(store.Modified, 1);
    store.Modified = 0;
}

// The cut images end inside the signature, right after it and inside the count. CountWithTopBitSet
// has two taglines and a count whose low bits say 2; read as a signed number it would be negative
// and slip under an upper limit. LineEndAfterLastTagline has the right number of zero bytes but
// doesn't end in one.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadDataFile,
    testing::Values(
        FileCase{"WorkedExample", TwoTaglineFile, true}, FileCase{"Empty", "", false},
        FileCase{"OneByte", "J", false},
        FileCase{"NineteenBytes", TwoTaglineFile.substr(0, 19), false},
        FileCase{"SignatureOnly", TwoTaglineFile.substr(0, 20), false},
        FileCase{"CountCutShort", TwoTaglineFile.substr(0, 23), false},
        FileCase{"SignatureInLowerCase",
                 "jestomat data file\x1A\0"s
                 "\x01\0\0\0"s
                 "a\0"s,
                 false},
        FileCase{"SignatureWithout1A", WithByte(TwoTaglineFile, 18, ' '), false},
        FileCase{"SignatureWithNonZeroEnd", WithByte(TwoTaglineFile, 19, '\x01'), false},
        FileCase{"CountAtTheLimit", DataFileImage(10000, std::string(10000, '\0')), true},
        FileCase{"CountAboveTheLimit", DataFileImage(10001, std::string(10001, '\0')), false},
        FileCase{"CountWithTopBitSet", DataFileImage(0x80000002u, "a\0b\0"s), false},
        FileCase{"NoTextCountZero", DataFileImage(0, ""), false},
        FileCase{"NoTextCountOne", DataFileImage(1, ""), false},
        FileCase{"LineEndAfterLastTagline", DataFileImage(1, "ab\0\r\n"s), false},
        FileCase{"MoreZerosThanCount", DataFileImage(1, "a\0b\0"s), false},
        FileCase{"FewerZerosThanCount", DataFileImage(3, "a\0b\0"s), false},
        FileCase{"ThousandTaglinesOfEightyLetters", DataFileImage(1000, LetterTaglines(1000, 80)),
                 true},
        FileCase{"OneZeroMissingFarIntoALongText",
                 DataFileImage(1000, WithByte(LetterTaglines(1000, 80), 500 * 81 + 80, 'x')),
                 false},
        FileCase{"TwoEmptyTaglines", DataFileImage(2, "\0\0"s), true},
        FileCase{"LineEndsAndEofByteInsideTaglines", DataFileImage(2, "a\r\nb\0\x1A\n\xE9\xFF\0"s),
                 true}),
    CaseName());

TEST_F(StoreTest, LoadOfTheWorkedExampleGivesTwoTaglinesInFiveBytes)
{
    ASSERT_EQ(TwoTaglineFile.size(), 29u);
    TaglineStore store;
    ASSERT_EQ(store.LoadDataFile(folder.Write("TAGLINES.TAG", TwoTaglineFile).c_str()), 1);
    // TextSize includes the zero bytes: three letters and two terminators make five.
    EXPECT_EQ(store.Count, 2u);
    EXPECT_EQ(store.TextSize, 5u);
}

TEST_F(StoreTest, LoadOfAFileOf4GiBOrMoreFails)
{
    // The worked example followed by 4 GiB of zero bytes, without using the
    // disk: the file's size modulo 2^32 is that of the example alone.
    const std::string path = folder.Write("TAGLINES.TAG", TwoTaglineFile);
    // A loader that kept only the low 32 bits of the size would see 29 bytes and accept the file.
    std::filesystem::resize_file(path, (uint64_t{1} << 32) + TwoTaglineFile.size());
    TaglineStore store;
    EXPECT_EQ(store.LoadDataFile(path.c_str()), 0);
    EXPECT_EQ(store.TextArea, nullptr);
}

TEST_F(StoreTest, LoadOfAMissingFileFails)
{
    TaglineStore store;
    // The folder holds no temporary files either, so there is nothing to recover from.
    EXPECT_EQ(store.LoadDataFile(folder.File("TAGLINES.TAG").c_str()), 0);
    EXPECT_EQ(store.TextArea, nullptr);
    // The data-file path left empty when the executable's folder is too long.
    EXPECT_EQ(store.LoadDataFile(""), 0);
}

TEST_F(StoreTest, LoadOfAReadOnlyFileSucceeds)
{
    const std::string path = folder.Write("TAGLINES.TAG", TwoTaglineFile);
    // This replaces the whole mode, so the load has to manage with read access alone.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    TaglineStore store;
    EXPECT_EQ(store.LoadDataFile(path.c_str()), 1);
}

TEST_F(StoreTest, LoadOfAFileHeldOpenByOthersFails)
{
    const std::string path = folder.Write("TAGLINES.TAG", TwoTaglineFile);
    // Share mode 0 shuts out every other open until the handle is closed.
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    TaglineStore store;
    EXPECT_EQ(store.LoadDataFile(path.c_str()), 0);
    CloseHandle(holder);
    // The same store and file now succeed, which shows that the holder caused the failure and that
    // a failed load leaves the store usable.
    EXPECT_EQ(store.LoadDataFile(path.c_str()), 1);
}

// A start that finds no data file, but beside its name the temporary files
// of saves that were ended before their last step, takes the newest whole
// one as the collection and gives it the data file's name; the others stay
// for the next save to remove.
struct RecoveryCase {
    const char *name;
    std::vector<std::pair<std::string, std::string>> temporaries;  // name and content, oldest first
    std::string loaded;  // the text taken; empty when the load fails
};

void PrintTo(const RecoveryCase &c, std::ostream *os) { *os << c.name; }

class MissingDataFile : public StoreTest, public testing::WithParamInterface<RecoveryCase> {};

TEST_P(MissingDataFile, IsTheNewestWholeTemporaryFile)
{
    const RecoveryCase &c = GetParam();
    std::set<std::string> left = {};
    // With three files the times lie about 3, 2 and 1 seconds back, so the last one listed is the
    // newest and none is in the future.
    for (size_t i = 0; i < c.temporaries.size(); ++i) {
        const std::string path = folder.Write(c.temporaries[i].first, c.temporaries[i].second);
        // Apart by a second, older first, whatever the file system's clock.
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::seconds(c.temporaries.size() - i));
        left.insert(c.temporaries[i].first);
    }
    TaglineStore store;
    const int loaded = store.LoadDataFile(DataFilePath);
    // An empty expected text stands for a failed load, which must neither rename nor remove what
    // lies in the folder.
    if (c.loaded.empty()) {
        EXPECT_EQ(loaded, 0);
        EXPECT_EQ(FilesInFolder(), left);
        return;
    }
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(TextOf(store), c.loaded);
    EXPECT_EQ(TempFolder::Read(DataFilePath), DataFileImage(ZeroBytesIn(c.loaded), c.loaded));
    EXPECT_EQ(FilesInFolder().count("TAGLINES.TAG"), 1u);
    // The recovered file is renamed and not copied, so the number of files stays the same although
    // one name has changed.
    EXPECT_EQ(FilesInFolder().size(), left.size());
}

// 24 + 5 = 29 bytes. Without its last byte one zero byte remains against a count of 2, which makes
// the CutShort case invalid.
const std::string Whole = DataFileImage(2, "ab\0c\0"s);
const std::string Newer = DataFileImage(1, "newer\0"s);

INSTANTIATE_TEST_SUITE_P(
    Temporaries, MissingDataFile,
    testing::Values(
        RecoveryCase{"WholeOne", {{"TAGLINES.TAG.~0A1B2C", Whole}}, "ab\0c\0"s},
        RecoveryCase{"CutShort", {{"TAGLINES.TAG.~0A1B2C", Whole.substr(0, Whole.size() - 1)}}, ""},
        RecoveryCase{
            "CountAboveItsTaglines", {{"TAGLINES.TAG.~0A1B2C", DataFileImage(3, "ab\0c\0"s)}}, ""},
        RecoveryCase{"NotOfTheProgramsPattern",
                     {{"TAGLINES.TAG.~0A1B2G", Whole}, {"TAGLINES.TAG~", Whole}},
                     ""},
        RecoveryCase{"NewestWholeOne",
                     {{"TAGLINES.TAG.~000001", Whole},
                      {"TAGLINES.TAG.~000002", Newer},
                      {"TAGLINES.TAG.~000003", Newer.substr(0, 30)}},
                     "newer\0"s}),
    CaseName());

}  // namespace
