// The runtime routines with the Microsoft C library's rules, and the rules
// of the C library's atoi and strtok that the program relies on.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "tests/support/wine.h"

namespace {

// Tables of inputs and expected results pin down string comparing, copying, number conversion,
// word splitting and the splitting and joining of paths. Sign reduces a comparison's result to -1,
// 0 or 1, because only its sign is specified and not its size. The path tests build on each other:
// first splitting, then joining, then both together as DataFileBeside uses them to place a file in
// the executable's folder.
int Sign(int value) { return (value > 0) - (value < 0); }

TEST(Stricmp, FoldsOnlyTheLettersAToZ)
{
    struct Case {
        const char *a;
        const char *b;
        int sign;
    };
    // '[' and '{' differ by 0x20, just as 'A' and 'a' do, and so do 0xC9 and 0xE9; folding by that
    // bit alone would make them equal. "CREATE" sorts before "CREATED" because its ending zero is
    // below 'D'.
    const std::vector<Case> cases = {
        {"CREATE", "create", 0},
        {"CrEaTe", "cReAtE", 0},
        {"", "", 0},
        {"CREATE", "CREATED", -1},
        {"CREATED", "CREATE", 1},
        {"abc", "ABD", -1},
        {"_", "A", -1},        // letters compare as lower case, above '_'
        {"[", "{", -1},        // not letters: compared as they are
        {"\xC9", "\xE9", -1},  // no folding beyond ASCII
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Sign(_stricmp(c.a, c.b)), c.sign) << '"' << c.a << "\" vs \"" << c.b << '"';
    }
}

TEST(Stricmp, OrdersBytesAsUnsignedValues)
{
    if (RunningUnderWine()) GTEST_SKIP() << "Wine's runtime orders bytes as signed values";
    // As an unsigned byte 0x80 is 128, above 'a' at 97; as a signed one it is -128, below it.
    EXPECT_GT(_stricmp("\x80", "a"), 0);
}

TEST(Strdup, CopiesIntoItsOwnHeapBlock)
{
    const char *text = "list.txt";
    char *copy = _strdup(text);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, text);
    EXPECT_STREQ(copy, text);
    // The copy belongs to the caller and is released with free.
    free(copy);
    EXPECT_EQ(_strdup(nullptr), nullptr);
}

TEST(Itoa, WritesTheShortestFormInTheRadix)
{
    struct Case {
        int value;
        int radix;
        const char *text;
    };
    // Only radix 10 writes a minus sign. In other radixes the 32 bits count as an unsigned number,
    // so INT_MIN in radix 8 is 2 to the 31st, "20000000000".
    const std::vector<Case> cases = {
        {0, 10, "0"},
        {7, 10, "7"},
        {65, 10, "65"},
        {-7, 10, "-7"},
        {INT_MAX, 10, "2147483647"},
        {INT_MIN, 10, "-2147483648"},
        {255, 16, "ff"},
        {5, 2, "101"},
        {35, 36, "z"},
        {-1, 16, "ffffffff"},  // no sign outside radix 10: the two's complement
        {-1, 2, "11111111111111111111111111111111"},
        {INT_MIN, 8, "20000000000"},
    };
    for (const Case &c : cases) {
        // The longest result here is -1 in radix 2: 32 digits and the zero.
        char buffer[40];
        EXPECT_EQ(_itoa(c.value, buffer, c.radix), buffer);
        EXPECT_STREQ(buffer, c.text) << c.value << " in radix " << c.radix;
    }
}

TEST(Atoi, FollowsTheDecimalValueRules)
{
    struct Case {
        const char *text;
        int value;
    };
    // Leading white space and one sign are taken, then digits up to the first other character: "3
    // 4" gives 3, while "+-3" and "- 3" have no digit after the sign and give 0. The last text is
    // written in two pieces because "\xA05" would be read as one hex escape.
    const std::vector<Case> cases = {
        {"5", 5},
        {"7s", 7},
        {"abc", 0},
        {" 12", 12},
        {"+30", 30},
        {"-7", -7},
        {"", 0},
        {"00004", 4},
        {"12345", 12345},
        {"\t\n\v\f\r 9", 9},
        {"+-3", 0},
        {"- 3", 0},
        {"3 4", 3},
        {"\xA0"
         "5",
         0},
    };
    for (const Case &c : cases) EXPECT_EQ(atoi(c.text), c.value) << '"' << c.text << '"';
}

// The text is taken by value because strtok writes zeros over the separators it finds.
std::vector<std::string> Words(std::string tail)
{
    std::vector<std::string> words;
    // The first call passes the text, the later ones null to go on from the place strtok
    // remembers. That place is shared state, so no other text may be split with strtok inside this
    // loop.
    for (char *word = strtok(tail.data(), " "); word != nullptr; word = strtok(nullptr, " "))
        words.push_back(word);
    return words;
}

TEST(Strtok, SplitsAtSpacesOnly)
{
    using W = std::vector<std::string>;
    EXPECT_EQ(Words(""), W{});
    EXPECT_EQ(Words("   "), W{});
    EXPECT_EQ(Words("list.txt"), W{"list.txt"});
    EXPECT_EQ(Words("  list.txt   CrEaTe  "), (W{"list.txt", "CrEaTe"}));
    EXPECT_EQ(Words("list.txt\tCREATE"), W{"list.txt\tCREATE"});
    // Quotes don't group words: the blank in "My Files" splits the path, and the quote characters
    // stay in the pieces.
    EXPECT_EQ(Words("\"C:\\My Files\\list.txt\" CREATE"),
              (W{"\"C:\\My", "Files\\list.txt\"", "CREATE"}));
}

struct SplitCase {
    const char *path;
    const char *drive;
    const char *dir;
    const char *fname;
    const char *ext;
};

TEST(Splitpath, CutsDriveFolderNameAndExtension)
{
    // The folder runs through the last separator, either '\' or '/', and keeps it. The extension
    // starts at the last dot behind the folder, so "a.b.c" gives "a.b" and ".c", the dot in
    // "dir.d/file" doesn't count, and ".profile" is all extension. A server path has no drive; its
    // server and share belong to the folder.
    const std::vector<SplitCase> cases = {
        {"C:\\TOOLS\\APP.EXE", "C:", "\\TOOLS\\", "APP", ".EXE"},
        {"C:/TOOLS/APP.EXE", "C:", "/TOOLS/", "APP", ".EXE"},
        {"C:APP.EXE", "C:", "", "APP", ".EXE"},
        {"APP.EXE", "", "", "APP", ".EXE"},
        {"\\\\server\\share\\app.exe", "", "\\\\server\\share\\", "app", ".exe"},
        {"/usr/lib/jestomat/jestomat", "", "/usr/lib/jestomat/", "jestomat", ""},
        {"a\\b/c", "", "a\\b/", "c", ""},
        {"dir.d/file", "", "dir.d/", "file", ""},
        {"a.b.c", "", "", "a.b", ".c"},
        {".profile", "", "", "", ".profile"},
        {"C:", "C:", "", "", ""},
        {"", "", "", "", ""},
    };
    for (const SplitCase &c : cases) {
        char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
        _splitpath(c.path, drive, dir, fname, ext);
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(fname, c.fname) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
    }
}

TEST(Splitpath, SkipsPartsNotAskedFor)
{
    char drive[_MAX_DRIVE], dir[_MAX_DIR];
    _splitpath("D:\\x\\y.z", drive, dir, nullptr, nullptr);
    EXPECT_STREQ(drive, "D:");
    EXPECT_STREQ(dir, "\\x\\");
    // A part too long for its buffer counts only when it is asked for.
    _splitpath(("D:\\x\\" + std::string(300, 'n')).c_str(), drive, dir, nullptr, nullptr);
    EXPECT_STREQ(drive, "D:");
    EXPECT_STREQ(dir, "\\x\\");
}

// One part too long for its buffer gives every part empty.
TEST(Splitpath, EmptiesEveryPartWhenOneDoesNotFit)
{
    struct Case {
        const char *name;
        std::string path;
    };
    // With its two separators the folder has 255 characters, which with the zero fill _MAX_DIR
    // exactly.
    const std::string fits = "C:\\" + std::string(253, 'd') + "\\A.EXE";  // a folder of 255
    // Each case is one character too long for a buffer of 256: the folder has 254 letters and two
    // separators, the file name 256 letters, the extension a dot and 255 letters.
    const std::vector<Case> cases = {
        {"folder", "C:\\" + std::string(254, 'd') + "\\A.EXE"},
        {"file name", "C:\\x\\" + std::string(256, 'n') + ".EXE"},
        {"extension", "C:\\x\\A." + std::string(255, 'e')},
    };
    char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    // The path that fits goes first and leaves text in all four buffers, so the first case that
    // fails has to clear them and can't pass on buffers that were already empty.
    _splitpath(fits.c_str(), drive, dir, fname, ext);
    EXPECT_EQ(std::string(drive) + dir + fname + ext, fits);
    for (const Case &c : cases) {
        _splitpath(c.path.c_str(), drive, dir, fname, ext);
        EXPECT_STREQ(drive, "") << c.name;
        EXPECT_STREQ(dir, "") << c.name;
        EXPECT_STREQ(fname, "") << c.name;
        EXPECT_STREQ(ext, "") << c.name;
    }
}

TEST(Makepath, JoinsThePartsWithTheMissingSeparators)
{
    struct Case {
        const char *drive;
        const char *dir;
        const char *fname;
        const char *ext;
        const char *path;
    };
    // A drive gets its colon, an extension its dot, and a folder a closing backslash, each only
    // where it is missing. A '/' at the end counts as closed, but the separator added is '\',
    // hence "/usr/bin\TAGLINES.TAG". Null and empty parts add nothing.
    const std::vector<Case> cases = {
        {"C:", "\\TOOLS\\", "TAGLINES", "TAG", "C:\\TOOLS\\TAGLINES.TAG"},
        {"C", "\\TOOLS", "TAGLINES", "TAG", "C:\\TOOLS\\TAGLINES.TAG"},
        {"", "/usr/bin/", "TAGLINES", "TAG", "/usr/bin/TAGLINES.TAG"},
        {nullptr, "/usr/bin", "TAGLINES", "TAG", "/usr/bin\\TAGLINES.TAG"},
        {"", "", "TAGLINES", ".TAG", "TAGLINES.TAG"},
        {nullptr, nullptr, "TAGLINES", "", "TAGLINES"},
        {nullptr, nullptr, nullptr, nullptr, ""},
    };
    for (const Case &c : cases) {
        char path[64];
        _makepath(path, c.drive, c.dir, c.fname, c.ext);
        EXPECT_STREQ(path, c.path);
    }
}

// How the data file's path is made from the executable's: its drive and
// folder parts, then TAGLINES.TAG.
std::string DataFileBeside(const char *modulePath)
{
    char drive[_MAX_DRIVE], dir[_MAX_DIR];
    _splitpath(modulePath, drive, dir, nullptr, nullptr);
    // _makepath is not told the buffer's size, so the buffer must hold the longest drive and
    // folder, the twelve characters of TAGLINES.TAG, a separator and the zero.
    char path[_MAX_DRIVE + _MAX_DIR + 16];
    _makepath(path, drive, dir, "TAGLINES", "TAG");
    return path;
}

TEST(SplitAndMake, PutTheDataFileBesideTheExecutable)
{
    struct Case {
        const char *modulePath;
        std::string dataFile;
    };
    // The case below keeps only a pointer into this string, so the string has to outlive the
    // table. Its folder part has 302 characters, so the split empties the drive as well and the
    // bare file name remains.
    std::string longPath = "C:\\" + std::string(300, 'd') + "\\APP.EXE";
    const std::vector<Case> cases = {
        {"C:\\TOOLS\\APP.EXE", "C:\\TOOLS\\TAGLINES.TAG"},
        {"C:\\APP.EXE", "C:\\TAGLINES.TAG"},
        {"C:/TOOLS/APP.EXE", "C:/TOOLS/TAGLINES.TAG"},
        {"APP.EXE", "TAGLINES.TAG"},
        {"C:APP.EXE", "C:TAGLINES.TAG"},
        {"\\\\server\\share\\APP.EXE", "\\\\server\\share\\TAGLINES.TAG"},
        {"/opt/jestomat/jestomat", "/opt/jestomat/TAGLINES.TAG"},
        // A folder part too long to split leaves no folder at all.
        {longPath.c_str(), "TAGLINES.TAG"},
    };
    for (const Case &c : cases) EXPECT_EQ(DataFileBeside(c.modulePath), c.dataFile) << c.modulePath;
}

}  // namespace
