// The layer's start-up code: the process entry that Windows' C runtime would
// provide. It keeps the command line as Windows would hand it over, for
// GetCommandLineA, and calls WinMain with the arguments after the program
// name.
#include "platform/kernel/command_line.h"
#include "platform/kernel/api.h"

// The show command of a plain start (SW_SHOWNORMAL).
constexpr int kShowNormal = 1;

int main(int argc, char **argv)
{
    KeepCommandLine(argc, argv);
    return WinMain(GetModuleHandleA(nullptr), nullptr, KeptArguments(), kShowNormal);
}
