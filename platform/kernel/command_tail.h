// The start-up code's cut of a full command line into the command tail that
// WinMain receives: the program name and the blanks after it are removed.
#pragma once

// Returns a pointer into `commandLine`, never null for a non-null line.
const char *CommandTailOf(const char *commandLine);
