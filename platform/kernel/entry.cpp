// The layer's start-up code: the process entry that Windows' C runtime would
// provide. It rebuilds the command line as Windows would hand it over (the
// program name in quotes, then the arguments joined by single spaces), cuts
// the command tail from it by the start-up rules and calls WinMain.
#include <string>

#include "platform/kernel/command_tail.h"
#include "platform/win32.h"

// The show command of a plain start (SW_SHOWNORMAL).
constexpr int kShowNormal = 1;

int main(int argc, char **argv)
{
    std::string commandLine = "\"";
    for (const char *c = argc > 0 ? argv[0] : ""; *c != '\0'; ++c) {
        if (*c != '"') commandLine += *c;
    }
    commandLine += '"';
    for (int i = 1; i < argc; ++i) {
        commandLine += ' ';
        commandLine += argv[i];
    }
    std::string tail = CommandTailOf(commandLine.c_str());
    return WinMain(GetModuleHandleA(nullptr), nullptr, tail.data(), kShowNormal);
}
