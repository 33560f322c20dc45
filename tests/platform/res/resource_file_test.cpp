// Finding resources by type and name in the embedded resource file and in
// damaged images.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/res/resource_file.h"
#include "platform/win32.h"

namespace {

// Looks up resources by type and by name or ordinal, first in the embedded file through
// FindProgramResource, then through FindResourceData in images that ResourceImage builds, where
// language, length and damage can be chosen. Each NamedResource pairs a stored name with other
// spellings that must lead to the very same bytes. The last test turns to the Win32 Load calls and
// the module handle they are given.
struct NamedResource {
    WORD type;
    const char *storedName;
    std::vector<const char *> askedAs;
};

TEST(ResourceFile, FindsEveryNameWhateverTheCaseOfItsLetters)
{
    const std::vector<NamedResource> resources = {
        {RT_MENU_ORDINAL, "TAGMENU", {"TagMenu", "tagmenu", "tAgMeNu"}},
        {RT_DIALOG_ORDINAL, "ADDLINEDIALOG", {"AddLineDialog", "addlinedialog"}},
        {RT_DIALOG_ORDINAL, "DELAYDIALOG", {"DelayDialog", "delaydialog"}},
        {RT_DIALOG_ORDINAL, "ABOUTDIALOG", {"AboutDialog", "aboutDIALOG"}},
        {RT_BITMAP_ORDINAL, "TITLE", {"Title", "title"}},
        {RT_BITMAP_ORDINAL, "TAGBRUSH", {"TagBrush", "tagbrush"}},
        {RT_GROUP_ICON_ORDINAL, "JESTOMAT", {"Jestomat", "jestomat"}},
    };
    for (const NamedResource &resource : resources) {
        ByteSpan stored;
        ASSERT_TRUE(FindProgramResource(resource.type, resource.storedName, &stored))
            << resource.storedName;
        EXPECT_GT(stored.size, 0u);
        for (const char *name : resource.askedAs) {
            ByteSpan found;
            ASSERT_TRUE(FindProgramResource(resource.type, name, &found)) << name;
            // The addresses are compared, not the contents, so another entry with equal bytes
            // would not pass.
            EXPECT_EQ(found.data, stored.data) << name;
            EXPECT_EQ(found.size, stored.size) << name;
        }
    }
}

TEST(ResourceFile, MissingNamesAndWrongTypesAreNotFound)
{
    ByteSpan found;
    EXPECT_FALSE(FindProgramResource(RT_MENU_ORDINAL, "NOSUCHMENU", &found));
    // The name exists, but as a menu: type and name have to match in the same entry.
    EXPECT_FALSE(FindProgramResource(RT_BITMAP_ORDINAL, "TAGMENU", &found));
    // One letter too many here and one too few in the next line: the whole name counts, not a
    // common beginning.
    EXPECT_FALSE(FindProgramResource(RT_DIALOG_ORDINAL, "ADDLINEDIALOGS", &found));
    EXPECT_FALSE(FindProgramResource(RT_DIALOG_ORDINAL, "ADDLINEDIALO", &found));
    EXPECT_FALSE(FindProgramResource(RT_MENU_ORDINAL, "", &found));
}

TEST(ResourceFile, IconImagesAreFoundByOrdinalInEitherNotation)
{
    ByteSpan byMacro, byText;
    // The macro puts the number into the pointer value itself, so there is no string to read
    // behind it; "#2" spells the same ordinal as text.
    ASSERT_TRUE(FindProgramResource(RT_ICON_ORDINAL, MAKEINTRESOURCEA(2), &byMacro));
    ASSERT_TRUE(FindProgramResource(RT_ICON_ORDINAL, "#2", &byText));
    EXPECT_EQ(byMacro.data, byText.data);
    EXPECT_FALSE(FindProgramResource(RT_ICON_ORDINAL, MAKEINTRESOURCEA(3), &byMacro));
}

// A resource file built entry by entry, for the cases the program's own
// file does not show.
class ResourceImage {
public:
    ResourceImage() { Entry(0, u"", 0, {}); }  // the empty entry that opens every file

    // Builds the header apart from the file because its length depends on the name, then fills in
    // the two sizes and appends header, data and padding. An empty name is written as ordinal 0.
    void Entry(WORD type, const std::u16string &name, WORD language,
               const std::vector<uint8_t> &data)
    {
        std::vector<uint8_t> header;
        auto word = [&header](unsigned value) {
            header.push_back(static_cast<uint8_t>(value));
            header.push_back(static_cast<uint8_t>(value >> 8));
        };
        word(0), word(0), word(0), word(0);  // sizes, set below
        // 0xFFFF says that an ordinal follows in place of a string.
        word(0xFFFF), word(type);
        if (name.empty()) {
            word(0xFFFF), word(0);
        } else {
            // A name of four letters takes 10 bytes with its zero, which brings the header to 22;
            // padding to 24 puts the next field on a multiple of 4.
            for (char16_t c : name) word(c);
            word(0);
        }
        while (header.size() % 4 != 0) header.push_back(0);
        word(0), word(0);  // DataVersion
        word(0x1030), word(language);
        word(0), word(0), word(0), word(0);  // Version, Characteristics
        const auto put32 = [&header](size_t at, size_t value) {
            for (int i = 0; i < 4; ++i) header[at + i] = static_cast<uint8_t>(value >> (8 * i));
        };
        // The size leaves out the padding, so a reader has to round it up to reach the next entry:
        // 5 bytes of data occupy 8.
        put32(0, data.size());
        put32(4, header.size());
        bytes_.insert(bytes_.end(), header.begin(), header.end());
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        while (bytes_.size() % 4 != 0) bytes_.push_back(0);
    }

    std::vector<uint8_t> &Bytes() { return bytes_; }
    // A size below the full length gives a truncated file. The span points into bytes_, so a later
    // call of Entry can leave it dangling.
    ByteSpan Span(size_t size) const { return {bytes_.data(), size}; }
    ByteSpan Span() const { return Span(bytes_.size()); }

private:
    std::vector<uint8_t> bytes_;
};

TEST(ResourceFile, PrefersUsEnglishAndFallsBackToAnyLanguage)
{
    ResourceImage image;
    // German (1031) stands before US English (1033), so a search that took the first match would
    // return 1 instead of 2.
    image.Entry(RT_MENU_ORDINAL, u"BOTH", 1031, {1});
    image.Entry(RT_MENU_ORDINAL, u"BOTH", 1033, {2});
    image.Entry(RT_MENU_ORDINAL, u"GERMAN", 1031, {3});
    ByteSpan found;
    ASSERT_TRUE(FindResourceData(image.Span(), RT_MENU_ORDINAL, "both", &found));
    EXPECT_EQ(found.data[0], 2);
    ASSERT_TRUE(FindResourceData(image.Span(), RT_MENU_ORDINAL, "German", &found));
    EXPECT_EQ(found.data[0], 3);
}

TEST(ResourceFile, NonAsciiNamesMatchOnlyExactly)
{
    ResourceImage image;
    image.Entry(RT_MENU_ORDINAL, u"\u00C4PFEL", 1033, {1});
    ByteSpan found;
    // Case folding covers ASCII letters only; the byte 0xE4 never equals
    // the UTF-16 unit U+00C4.
    EXPECT_FALSE(FindResourceData(image.Span(), RT_MENU_ORDINAL, "\xE4pfel", &found));
}

TEST(ResourceFile, EveryTruncationOfAnImageIsReadSafely)
{
    ResourceImage image;
    // Five bytes of data need three of padding, which the search must step over to reach LAST.
    image.Entry(RT_MENU_ORDINAL, u"FIRST", 1033, {1, 2, 3, 4, 5});
    image.Entry(RT_MENU_ORDINAL, u"LAST", 1033, {6, 7, 8});
    // The entries take 32, 48 and 44 bytes, 124 in all, the last byte being padding. So only the
    // final round, with 123 bytes, expects to find LAST.
    const size_t whole = image.Bytes().size();
    for (size_t size = 0; size < whole; ++size) {
        ByteSpan found;
        // The last entry's padding is not needed to find it.
        const bool lastWhole = size >= whole - 1;
        EXPECT_EQ(FindResourceData(image.Span(size), RT_MENU_ORDINAL, "LAST", &found), lastWhole)
            << size;
        if (lastWhole) {
            // The data found must end within the bytes handed over, not merely within the vector
            // behind them.
            EXPECT_LE(found.data + found.size, image.Bytes().data() + size);
        }
    }
}

TEST(ResourceFile, DamagedHeadersAreRefused)
{
    struct Damage {
        const char *what;
        size_t offset;  // in the second entry's header
        uint8_t value;
    };
    // Offsets 3 and 7 are the top bytes of the two little-endian sizes, so 0x7F makes each over
    // two billion. Offset 4 is the low byte of the header size and turns 40 into 12.
    const std::vector<Damage> damages = {
        {"data size beyond the end", 3, 0x7F},
        {"header size beyond the end", 7, 0x7F},
        {"header size too small for its fields", 4, 12},
    };
    for (const Damage &damage : damages) {
        ResourceImage image;
        image.Entry(RT_MENU_ORDINAL, u"NAME", 1033, {1, 2, 3});
        // The opening entry takes 32 bytes: 8 for the sizes, 4 each for type and name, 16 for the
        // fixed fields, and no data.
        image.Bytes()[32 + damage.offset] = damage.value;
        ByteSpan found;
        EXPECT_FALSE(FindResourceData(image.Span(), RT_MENU_ORDINAL, "NAME", &found))
            << damage.what;
    }
}

TEST(ResourceFile, OnlyTheProgramsOwnModuleHoldsItsResources)
{
    for (HINSTANCE module : {static_cast<HINSTANCE>(nullptr), GetModuleHandleA(nullptr)}) {
        HMENU menu = LoadMenuA(module, "TAGMENU");
        EXPECT_NE(menu, nullptr);
        DestroyMenu(menu);
    }
    // A made-up handle. The names exist in the program, so the module must be what makes the three
    // calls return null.
    HINSTANCE other = reinterpret_cast<HINSTANCE>(0x51);
    EXPECT_EQ(LoadMenuA(other, "TAGMENU"), nullptr);
    EXPECT_EQ(LoadBitmapA(other, "TITLE"), nullptr);
    EXPECT_EQ(LoadIconA(other, "JESTOMAT"), nullptr);
}

}  // namespace
