// The process's command line and its code page.
#include "platform/kernel/command_line.h"

#include "platform/kernel/api.h"

std::string CommandLineOf(int argc, const char *const *argv)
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
    return commandLine;
}

static std::string keptLine;
static size_t argumentsStart = 0;

void KeepCommandLine(int argc, const char *const *argv)
{
    keptLine = CommandLineOf(argc, argv);
    const size_t quotedNameLength = CommandLineOf(argc > 0 ? 1 : 0, argv).size();
    argumentsStart = argc > 1 ? quotedNameLength + 1 : quotedNameLength;
}

char *KeptArguments() { return keptLine.data() + argumentsStart; }

LPSTR WINAPI GetCommandLineA(void) { return keptLine.data(); }

// The layer's code pages (UTF-8 and Windows-1252) are not double-byte ones.
BOOL WINAPI IsDBCSLeadByte(BYTE) { return FALSE; }
