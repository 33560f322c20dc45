// The Windows program's command tail, cut from the exact command line that
// CreateProcessA gives a copy of the tail probe (the program's WinMain
// without its window): the import path and CREATE flag that the launch
// options make of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

struct LineCase {
    const char *name;
    const char *commandLine;
    const char *report;  // what the probe writes: import path, CREATE
};

void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }

class WindowsCommandLine : public testing::TestWithParam<LineCase> {};

TEST_P(WindowsCommandLine, GivesTheTailOfTheStartUpRules)
{
    TempFolder folder;
    const std::filesystem::path probe = folder.Path() / "tail_probe.exe";
    std::filesystem::copy_file(TAIL_PROBE_PATH, probe);
    ASSERT_EQ(RunCommandLine(probe.string(), GetParam().commandLine), 0);
    EXPECT_EQ(TempFolder::Read(folder.File("launch.txt")), GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WindowsCommandLine,
    testing::Values(
        LineCase{"NameWithoutQuotes", "jestomat list.txt CREATE", "import [list.txt]\ncreate 1\n"},
        LineCase{"QuotedNameWithSpaces", "\"C:\\My Tools\\jestomat.exe\" list.txt",
                 "import [list.txt]\ncreate 0\n"},
        LineCase{"QuotedNameFollowedDirectlyByTheWord",
                 "\"C:\\Jestomat\\jestomat.exe\"list.txt CREATE", "import [list.txt]\ncreate 1\n"},
        LineCase{"TabsAndBlanksAfterTheName", "jestomat\t \tlist.txt CREATE",
                 "import [list.txt]\ncreate 1\n"},
        LineCase{"TabAndBlankAfterTheQuotedName", "\"C:\\My Tools\\jestomat.exe\"\t list.txt",
                 "import [list.txt]\ncreate 0\n"},
        LineCase{"OpeningQuoteWithoutAClosingOne", "\"C:\\My Tools\\jestomat.exe list.txt CREATE",
                 "import [(none)]\ncreate 0\n"},
        LineCase{"QuoteInsideAnUnquotedName", "C:\\Jest\"omat\\jestomat.exe list.txt CREATE",
                 "import [list.txt]\ncreate 1\n"},
        LineCase{"QuotedBlankInsideAnUnquotedName", "jest\"o mat\" list.txt CREATE",
                 "import [mat\"]\ncreate 0\n"}),
    CaseName());

}  // namespace
