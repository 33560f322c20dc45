/*
 * Checks how a command line is cut down to the part after the program name, and that a line built
 * from main's arguments survives that cut. The table of full lines feeds CommandTailOf directly,
 * with quoted, unquoted and unclosed names. The second test first builds a line with CommandLineOf
 * and then cuts it, so the quoting of one and the parsing of the other must agree.
 */
#include "platform/kernel/command_tail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

// A full command line and the tail expected from it. An unclosed quote makes the whole line the
// name, which leaves an empty tail.
struct TailCase {
    const char *name;
    const char *commandLine;
    const char *tail;
};

void PrintTo(const TailCase &c, std::ostream *os) { *os << c.name; }

class CommandTail : public testing::TestWithParam<TailCase> {};

TEST_P(CommandTail, CutsTheProgramNameAndTheBlanksAfterIt)
{
    EXPECT_EQ(std::string(CommandTailOf(GetParam().commandLine)), GetParam().tail);
}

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
        TailCase{"NameAlone", "jestomat", ""},
        TailCase{"QuotedNameAlone", "\"jestomat\"", ""},
        TailCase{"EmptyLine", "", ""},
        TailCase{"ControlByteEndsName", "jestomat\x01list.txt", "list.txt"},
        TailCase{"TailKeepsInnerTabsAndQuotes", "jestomat a\t\"b\"  c ", "a\t\"b\"  c "},
        TailCase{"HighBytesBelongToName", "j\xC3\xA9stomat list.txt", "list.txt"}),
    CaseName());

// main's arguments as the start-up code passes them on: the program name
// (quoted, so its spaces do not matter) is cut, the rest joined by single
// spaces.
TEST(CommandLineOf, GivesTheArgumentsJoinedBySingleSpacesAsTheTail)
{
    struct Case {
        std::vector<const char *> argv;
        const char *tail;
    };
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
        // The line is kept in a variable so that it outlives the tail, which may point into it. An
        // argument that starts with a tab loses it here, because the cut skips all blanks after
        // the name.
        std::string line = CommandLineOf(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(std::string(CommandTailOf(line.c_str())), c.tail) << line;
    }
}

}  // namespace
