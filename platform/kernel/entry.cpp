// The layer's start-up code: the process entry that Windows' C runtime would
// provide. It rebuilds the command line as Windows would hand it over, cuts
// the command tail from it by the start-up rules and calls WinMain.
#include <string>

#include "platform/kernel/command_tail.h"
#include "platform/win32.h"

// The show command of a plain start (SW_SHOWNORMAL).
constexpr int kShowNormal = 1;

int main(int argc, char **argv)
{
    std::string commandLine = CommandLineOf(argc, argv);
    std::string tail = CommandTailOf(commandLine.c_str());
    return WinMain(GetModuleHandleA(nullptr), nullptr, tail.data(), kShowNormal);
}
