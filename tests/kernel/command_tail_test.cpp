/*
 * Runs CommandTailOf on full command lines, one table row per test, and compares what is left
 * after the program name and the blanks behind it.
 */
#include "platform/kernel/command_tail.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/kernel/case_name.h"

namespace {

struct TailCase {
    const char *name;
    const char *commandLine;
    const char *tail;
};

class CommandTail : public testing::TestWithParam<TailCase> {};

TEST_P(CommandTail, CutsTheProgramNameAndTheBlanksAfterIt)
{
    EXPECT_EQ(std::string(CommandTailOf(GetParam().commandLine)), GetParam().tail);
}

// An opening quote makes blanks part of the name up to the next quote, and without that quote the
// name takes the whole line. An unquoted name ends at the byte 0x01 as at a blank, but not at
// 0xC3, which is negative where char is signed. A leading blank means an empty name.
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

}  // namespace
