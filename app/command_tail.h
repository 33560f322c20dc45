// The command tail: the command line without the program's own name and the
// blanks after it, cut by the rules of the start-up code. Both builds cut it
// here from the full line that GetCommandLineA gives, rather than take the
// tail that their start-up code hands WinMain: mingw-w64's start-up code
// cuts the name by rules of its own (a quoted name followed directly by a
// word leaves it no tail, a quote inside an unquoted name hides the blank
// after it).
#pragma once

// Returns a pointer into `commandLine`, never null for a non-null line.
const char *CommandTailOf(const char *commandLine);
inline char *CommandTailOf(char *commandLine)
{
    return commandLine + (CommandTailOf(static_cast<const char *>(commandLine)) - commandLine);
}

// The tail of this process's command line: a pointer into the line that
// GetCommandLineA gives, which the caller may split in place.
char *ProcessCommandTail();
