#include "platform/kernel/command_tail.h"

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

// Bytes are compared as unsigned values: 0x20 and below are blanks here,
// which takes in tabs and every other control character. The layer's code
// pages (UTF-8, Windows-1252) have no lead bytes, so no byte after one needs
// to be passed over inside quotes.
static bool IsBlankOrControl(unsigned char c) { return c <= 0x20; }

const char *CommandTailOf(const char *commandLine)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(commandLine);
    if (*p == '"') {
        ++p;
        while (*p != '\0' && *p != '"') ++p;
        if (*p == '"') ++p;
    } else if (*p > 0x20) {
        while (*p != '\0' && !IsBlankOrControl(*p)) ++p;
    }
    while (*p != '\0' && IsBlankOrControl(*p)) ++p;
    return reinterpret_cast<const char *>(p);
}
