// The start-up code's view of the command line: the full line that Windows
// would hand over, rebuilt from main's arguments, which GetCommandLineA
// gives, and the arguments that WinMain receives.
#pragma once

#include <string>

// The program name in double quotes (any quotes of its own dropped), then
// each argument after a single space, as they stand.
std::string CommandLineOf(int argc, const char *const *argv);

// Keeps CommandLineOf(argc, argv) as the process's command line. Until it is
// called, GetCommandLineA gives an empty line.
void KeepCommandLine(int argc, const char *const *argv);

// The kept line after the quoted program name and its space: the arguments
// joined by single spaces.
char *KeptArguments();
