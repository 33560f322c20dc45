// The command line that the layer's start-up code rebuilds from main's
// arguments, as GetCommandLineA gives it, and the arguments it hands WinMain.
#include "platform/kernel/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32.h"

namespace {

// Feeds one argument vector after another to KeepCommandLine and compares what GetCommandLineA and
// KeptArguments return, so each call must replace the text kept by the one before. Only the
// program name is quoted, with quotes inside it dropped; the arguments go in as they are, so "My
// Files" and "x" become My Files x.
TEST(KeepCommandLine, QuotesTheProgramNameAndJoinsTheArgumentsBySingleSpaces)
{
    struct Case {
        std::vector<const char *> argv;
        const char *commandLine;
        const char *arguments;
    };
    const std::vector<Case> cases = {
        {{"/usr/bin/jestomat", "list.txt", "CREATE"},
         "\"/usr/bin/jestomat\" list.txt CREATE",
         "list.txt CREATE"},
        {{"/my tools/jestomat", "list.txt"}, "\"/my tools/jestomat\" list.txt", "list.txt"},
        {{"/odd\"name/jestomat", "list.txt"}, "\"/oddname/jestomat\" list.txt", "list.txt"},
        {{"jestomat", "My Files", "x"}, "\"jestomat\" My Files x", "My Files x"},
        {{"jestomat", "\tlist.txt"}, "\"jestomat\" \tlist.txt", "\tlist.txt"},
        {{"jestomat", ""}, "\"jestomat\" ", ""},
        {{"jestomat"}, "\"jestomat\"", ""},
        {{}, "\"\"", ""},
    };
    for (const Case &c : cases) {
        // For the empty vector the count is 0 and data() may be null, so no element may be read.
        KeepCommandLine(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_STREQ(GetCommandLineA(), c.commandLine);
        EXPECT_STREQ(KeptArguments(), c.arguments) << c.commandLine;
    }
}

}  // namespace
