/*
 * Checks how the program name is cut off a command line, leaving the arguments exactly as typed.
 * One table feeds whole lines to CommandTailOf and compares the tails. Outside Windows a second
 * table starts from main's arguments: KeepCommandLine stores them as one line, and
 * ProcessCommandTail then reads the tail back from it, so the two must be called in that order.
 */
#include "app/command_tail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32.h"
#include "tests/support/case_name.h"

#ifndef _WIN32
#include "platform/kernel/command_line.h"
#endif

namespace {

struct TailCase {
    const char *name;
    const char *commandLine;
    const char *tail;
};

// Makes a failing case print its name; without it the test library would fall back on the bytes of
// the struct.
void PrintTo(const TailCase &c, std::ostream *os) { *os << c.name; }

class CommandTail : public testing::TestWithParam<TailCase> {};

TEST_P(CommandTail, CutsTheProgramNameAndTheBlanksAfterIt)
{
    // Wrapped in a std::string so that the texts are compared, not two addresses.
    EXPECT_EQ(std::string(CommandTailOf(GetParam().commandLine)), GetParam().tail);
}

// Byte 0x01 ends a name just as a blank does, while 0xC3 and 0xA9 belong to it. A comparison of
// signed chars would take those two for negative, below the blank, and end the name too early.
// Blanks are skipped between name and tail but kept at the end of the tail.
INSTANTIATE_TEST_SUITE_P(
    FullCommandLines, CommandTail,
    testing::Values(
        TailCase{"NameWithoutQuotes", "jestomat list.txt CREATE", "list.txt CREATE"},
        TailCase{"QuotedNameWithSpaces", "\"C:\\My Tools\\jestomat.exe\" list.txt", "list.txt"},
        TailCase{"QuoteFollowedDirectly", "\"jestomat\"list.txt", "list.txt"},
        TailCase{"TabsAndBlanksSkipped", "jestomat\t \tlist.txt", "list.txt"},
        TailCase{"TabAfterQuotedName", "\"jestomat\"\tlist.txt", "list.txt"},
        TailCase{"UnclosedQuote", "\"jestomat list.txt CREATE", ""},
        TailCase{"LineStartingWithBlank", " list.txt CREATE", "list.txt CREATE"},
        TailCase{"NameAlone", "jestomat", ""}, TailCase{"QuotedNameAlone", "\"jestomat\"", ""},
        TailCase{"EmptyLine", "", ""},
        TailCase{"ControlByteEndsName", "jestomat\x01list.txt", "list.txt"},
        TailCase{"TailKeepsInnerTabsAndQuotes", "jestomat a\t\"b\"  c ", "a\t\"b\"  c "},
        TailCase{"HighBytesBelongToName", "j\xC3\xA9stomat list.txt", "list.txt"},
        // A quote opens nothing inside a name without quotes: the first
        // blank ends the name.
        TailCase{"QuoteInsideUnquotedName", "C:\\Jest\"omat\\jestomat.exe list.txt CREATE",
                 "list.txt CREATE"},
        TailCase{"QuotedBlankInsideUnquotedName", "jest\"o mat\" list.txt", "mat\" list.txt"}),
    CaseName());

#ifndef _WIN32
// main's arguments as the layer's start-up code keeps them: the program name
// (quoted, so its spaces do not matter) is cut, the rest joined by single
// spaces.
TEST(ProcessCommandTail, IsMainsArgumentsJoinedBySingleSpaces)
{
    struct Case {
        std::vector<const char *> argv;
        const char *tail;
    };
    // Arguments are not quoted again, so "My Files" and "x" become indistinguishable words. A
    // leading tab of the first argument is lost with the blanks after the name. An empty list,
    // with a count of 0, must give an empty tail.
    const std::vector<Case> cases = {
        {{"/usr/bin/jestomat", "list.txt", "CREATE"}, "list.txt CREATE"},
        {{"/my tools/jestomat", "list.txt"}, "list.txt"},
        {{"/odd\"name/jestomat", "list.txt"}, "list.txt"},
        {{"jestomat", "My Files", "x"}, "My Files x"},
        {{"jestomat", "\tlist.txt"}, "list.txt"},
        {{"jestomat"}, ""},
        {{}, ""},
    };
    for (const Case &c : cases) {
        // Each call replaces the line kept for the case before. The stored line is printed on
        // failure, since it shows which of the two steps went wrong.
        KeepCommandLine(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(std::string(ProcessCommandTail()), c.tail) << GetCommandLineA();
    }
}
#endif

}  // namespace
