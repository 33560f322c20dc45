// The three dialog templates, field by field as the dialogs are laid out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/res/dialog_template.h"
#include "platform/win32.h"
#include "res/resource.h"
#include "tests/support/case_name.h"

namespace {

// Checks the program's dialog resources against a table of expected values: each case loads a
// template by its name, compares the header fields and then pairs the controls with the table's
// rows by position. The same table drives a second test that cuts the raw resource short at every
// length and expects the parser to refuse it. The remaining tests cover what the table leaves
// open: the credit line's text, an unknown name and the extended template format.
constexpr uint16_t kNoId = 0xFFFF;  // labels, texts and the icon

struct ControlRow {
    uint16_t windowClass;
    uint16_t id;
    // Null means that the text is not compared; an empty string means that the control must have
    // none.
    const char *text;
    int16_t x, y, cx, cy;
    uint32_t style;
};

struct DialogCase {
    const char *name;
    const char *caption;
    uint32_t style;
    int16_t cx, cy;
    std::vector<ControlRow> controls;
};

void PrintTo(const DialogCase &c, std::ostream *os) { *os << c.name; }

const std::vector<DialogCase> &Dialogs()
{
    // Rows follow the order of the controls in the template, not their place on the screen: the
    // "&Delay" label comes last although it stands beside the edit field near the top.
    static const std::vector<DialogCase> dialogs = {
        {"AddLineDialog",
         "Add Tagline",
         0x80C00040,
         222,
         61,
         {
             {kStaticClass, kNoId, "Tagline", 5, 15, 28, 8, 0x50020001},
             {kEditClass, IDC_EDIT, "", 35, 15, 176, 12, 0x50810080},
             {kButtonClass, 1, "OK", 49, 40, 32, 14, 0x50010000},
             {kButtonClass, 2, "Cancel", 165, 40, 32, 14, 0x50010000},
         }},
        {"DelayDialog",
         "Change delay",
         0x80C800C0,
         103,
         85,
         {
             {kEditClass, IDC_EDIT, "", 49, 12, 28, 12, 0x50810000},
             {kButtonClass, IDC_NOEXIT, "Don't e&xit automatically", 8, 36, 86, 12, 0x50010003},
             {kButtonClass, 1, "OK", 8, 64, 32, 14, 0x50010000},
             {kButtonClass, 2, "Cancel", 64, 64, 32, 14, 0x50010000},
             {kStaticClass, kNoId, "&Delay", 25, 14, 20, 8, 0x50020000},
         }},
        {"AboutDialog",
         "About Jestomat",
         0x90C800C0,
         141,
         84,
         {
             {kButtonClass, 1, "OK", 54, 64, 32, 14, 0x50010F00},
             {kStaticClass, kNoId, "JESTOMAT", 9, 8, 18, 20, 0x50000003},
             {kStaticClass, kNoId, "Jestomat v1.1", 44, 8, 52, 8, 0x50020001},
             {kStaticClass, kNoId, nullptr, 36, 20, 69, 8, 0x50020001},  // the credit line
             {kStaticClass, kNoId, "Display the witticisms of the ages", 12, 36, 116, 8,
              0x50020001},
             {kStaticClass, kNoId, "in a convenient, disposable window", 12, 46, 116, 8,
              0x50020001},
         }},
    };
    return dialogs;
}

class DialogTemplateTest : public testing::TestWithParam<DialogCase> {};

TEST_P(DialogTemplateTest, MatchesItsLayout)
{
    const DialogCase &expected = GetParam();
    DialogTemplate dialog;
    ASSERT_TRUE(LoadDialogTemplate(expected.name, &dialog));
    EXPECT_EQ(dialog.style, expected.style);
    EXPECT_EQ(dialog.extendedStyle, 0u);
    // The position is the same in all three templates, so it is not a column of the table.
    EXPECT_EQ(dialog.x, 10);
    EXPECT_EQ(dialog.y, 20);
    EXPECT_EQ(dialog.cx, expected.cx);
    EXPECT_EQ(dialog.cy, expected.cy);
    EXPECT_EQ(dialog.caption, expected.caption);
    // Menu and window class can each be a number or a string. Both fields are checked, because an
    // empty text alone would not rule out a number.
    EXPECT_FALSE(dialog.menu.isOrdinal);
    EXPECT_EQ(dialog.menu.text, "") << "no menu";
    EXPECT_FALSE(dialog.windowClass.isOrdinal);
    EXPECT_EQ(dialog.windowClass.text, "") << "the standard dialog class";
    EXPECT_TRUE(dialog.hasFont);
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.faceName, "MS Sans Serif");

    // Must stop the test on a mismatch, since the loop indexes dialog.items by the table's length.
    ASSERT_EQ(dialog.items.size(), expected.controls.size());
    for (size_t i = 0; i < expected.controls.size(); ++i) {
        const ControlRow &row = expected.controls[i];
        const DialogItemTemplate &item = dialog.items[i];
        // Names the dialog and the control, counted from 1, in any failure below; without it,
        // failures from different rounds of the loop would look alike.
        SCOPED_TRACE(testing::Message() << expected.name << " control " << i + 1);
        EXPECT_TRUE(item.windowClass.isOrdinal);
        EXPECT_EQ(item.windowClass.ordinal, row.windowClass);
        EXPECT_EQ(item.id, row.id);
        EXPECT_FALSE(item.text.isOrdinal);
        if (row.text != nullptr) {
            EXPECT_EQ(item.text.text, row.text);
        }
        EXPECT_EQ(item.x, row.x);
        EXPECT_EQ(item.y, row.y);
        EXPECT_EQ(item.cx, row.cx);
        EXPECT_EQ(item.cy, row.cy);
        EXPECT_EQ(item.style, row.style);
        EXPECT_EQ(item.extendedStyle, 0u);
        EXPECT_TRUE(item.creationData.empty());
    }
}

TEST_P(DialogTemplateTest, EveryTruncationIsRefused)
{
    ByteSpan data;
    ASSERT_TRUE(FindProgramResource(RT_DIALOG_ORDINAL, GetParam().name, &data));
    DialogTemplate dialog;
    // Runs from 0 to one byte less than the full size. Even the last byte must therefore count: a
    // resource with unused padding at its end would still parse when cut there, and fail this
    // test.
    for (size_t size = 0; size < data.size; ++size)
        EXPECT_FALSE(ParseDialogTemplate({data.data, size}, &dialog)) << size;
}

INSTANTIATE_TEST_SUITE_P(Resources, DialogTemplateTest, testing::ValuesIn(Dialogs()), CaseName());

TEST(DialogTemplate, TheCreditLineFitsOneCentredLine)
{
    DialogTemplate dialog;
    // The table asks for "AboutDialog" and this test for the name in capitals, so both pass only
    // if the lookup ignores case.
    ASSERT_TRUE(LoadDialogTemplate("ABOUTDIALOG", &dialog));
    ASSERT_EQ(dialog.items.size(), 6u);
    // Index 3 is the row whose text is null in the table, so its content is checked only here. The
    // size check above keeps the index in range.
    const std::string &credit = dialog.items[3].text.text;
    EXPECT_FALSE(credit.empty());
    EXPECT_EQ(credit.find('\n'), std::string::npos);
}

TEST(DialogTemplate, MissingTemplateIsNotFound)
{
    DialogTemplate dialog;
    EXPECT_FALSE(LoadDialogTemplate("NoSuchDialog", &dialog));
}

TEST(DialogTemplate, ExtendedTemplatesAreRefused)
{
    // dlgVer 1, signature 0xFFFF, then the rest of a DLGTEMPLATEEX header.
    std::vector<uint8_t> extended = {1, 0, 0xFF, 0xFF};
    // Read as an ordinary template, these bytes would have a style of 0xFFFF0001, no controls and
    // empty strings, which fits well within 64 bytes. Shortness is thus no reason to refuse them,
    // and the signature has to be noticed.
    extended.resize(64, 0);
    DialogTemplate dialog;
    EXPECT_FALSE(ParseDialogTemplate({extended.data(), extended.size()}, &dialog));
}

}  // namespace
