// Importing plain-text files into the tagline store.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "store/tagline_store.h"
#include "tests/store/store_checks.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace std::string_literals;

struct ImportCase {
    const char *name;
    std::string file;
    std::optional<std::string> taglines;  // nothing: the import fails
    uint32_t count;
};

TEST(ImportText, SplitsTheFileIntoTaglines)
{
    const std::vector<ImportCase> cases = {
        {"worked example", "Hi\r\n\r\nYo\nOk\r\n\x1A!", "Hi\0Yo\0Ok\0!\0"s, 4},
        {"one line without line end", "Hi", "Hi\0"s, 1},
        {"two lines, no final line end", "a\nb", "a\0b\0"s, 2},
        {"CR LF adds nothing after the CR", "Hi\r\n", "Hi\0"s, 1},
        {"leading line ends skipped", "\r\n\r\nHi", "Hi\0"s, 1},
        {"blanks are a tagline", "  \r\n", "  \0"s, 1},
        {"Ctrl-Z ends a line, not the file", "Ok\x1A!", "Ok\0!\0"s, 2},
        {"tabs kept", "\tx\t\n", "\tx\t\0"s, 1},
        {"bytes from 0x80 and a byte-order mark kept", "\xEF\xBB\xBFHi\n\x80\xFF",
         "\xEF\xBB\xBFHi\0\x80\xFF\0"s, 2},
        {"zero bytes dropped inside a line", "H\0i\n"s, "Hi\0"s, 1},
        {"zero byte between lines changes nothing", "a\n\0\nb\0"s, "a\0b\0"s, 2},
        {"ASCII text in UTF-16", "H\0i\0\r\0\n\0Y\0o\0"s, "Hi\0Yo\0"s, 2},
        {"line ends only", "\r\n\r\n", std::nullopt, 0},
        {"Ctrl-Z only", "\x1A", std::nullopt, 0},
        {"zero bytes and line ends only", "\0\n\0"s, std::nullopt, 0},
        {"empty file", "", std::nullopt, 0},
    };
    TempFolder folder;
    for (const ImportCase &c : cases) {
        TaglineStore store;
        int imported = store.ImportText(folder.Write("list.txt", c.file).c_str());
        EXPECT_EQ(imported, c.taglines ? 1 : 0) << c.name;
        EXPECT_EQ(TextOf(store), c.taglines) << c.name;
        EXPECT_EQ(store.Count, c.count) << c.name;
        if (store.TextArea != nullptr) {
            // The text area is shrunk to exactly the bytes written.
            EXPECT_EQ(GlobalSize(GlobalHandle(store.TextArea)), store.TextSize) << c.name;
        }
        EXPECT_EQ(store.Current, TaglineStore::NoCurrentTagline) << c.name;
        EXPECT_EQ(store.Modified, 0) << c.name;
    }
}

// Lines of every length, ended by each kind of line end and by runs of them,
// come out whole wherever they fall in the splitter's blocks.
TEST(ImportText, KeepsLinesOfEveryLengthWhole)
{
    TempFolder folder;
    for (const std::string &lineEnd :
         {"\n"s, "\r"s, "\r\n"s, "\x1A"s, "\r\n\r\n\x1A"s, "\0\n"s, "\n\0"s}) {
        std::string file;
        std::string expected;
        uint32_t count = 0;
        for (size_t length = 1; length <= 70; ++length) {
            std::string line;
            // A tab now and then: a tagline byte below 0x20, like the line ends.
            for (size_t i = 0; i < length; ++i)
                line += i % 7 == 3 ? '\t' : static_cast<char>('a' + i % 26);
            file += line + lineEnd;
            expected += line + '\0';
            ++count;
        }
        TaglineStore store;
        ASSERT_EQ(store.ImportText(folder.Write("list.txt", file).c_str()), 1);
        EXPECT_EQ(TextOf(store), expected);
        EXPECT_EQ(store.Count, count);
    }
}

TEST(ImportText, TakesALongLineWholeAndManyLinesWithoutLimit)
{
    TempFolder folder;
    const std::string longLine(3 << 20, 'x');
    TaglineStore single;
    ASSERT_EQ(single.ImportText(folder.Write("long.txt", longLine + "\r\n").c_str()), 1);
    EXPECT_EQ(TextOf(single), longLine + '\0');

    std::string lines;
    for (int i = 0; i < 10001; ++i) lines += "line " + std::to_string(i) + "\r\n";
    TaglineStore many;
    ASSERT_EQ(many.ImportText(folder.Write("many.txt", lines).c_str()), 1);
    EXPECT_EQ(many.Count, 10001u);
}

TEST(ImportText, FailsOnAFileThatCannotBeOpened)
{
    TempFolder folder;
    TaglineStore missing;
    EXPECT_EQ(missing.ImportText(folder.File("missing.txt").c_str()), 0);
    ExpectEmpty(missing, "missing");

    // Another holder of the file without sharing keeps the import out.
    std::string path = folder.Write("held.txt", "Hi\n");
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    TaglineStore blocked;
    EXPECT_EQ(blocked.ImportText(path.c_str()), 0);
    ExpectEmpty(blocked, "held open");
    CloseHandle(held);
}

TEST(ImportText, RefusesAFileOfFourGibibytesOrMore)
{
    // Only the low 32 bits of this file's size are 2: a size without its
    // high part would import the first two bytes as if they were all.
    TempFolder folder;
    std::string path = folder.Write("huge.txt", "Hi");
    std::filesystem::resize_file(path, (uint64_t{1} << 32) + 2);
    TaglineStore store;
    EXPECT_EQ(store.ImportText(path.c_str()), 0);
    ExpectEmpty(store, "4 GiB");
}

}  // namespace
