// The start-up code's view of the command line: the full line that Windows
// would hand over, rebuilt from main's arguments, and the command tail that
// WinMain receives, cut from it with the program name and the blanks after
// it removed.
#pragma once

#include <string>

// The program name in double quotes (any quotes of its own dropped), then
// each argument after a single space, as they stand.
std::string CommandLineOf(int argc, const char *const *argv);

// Returns a pointer into `commandLine`, never null for a non-null line.
const char *CommandTailOf(const char *commandLine);
