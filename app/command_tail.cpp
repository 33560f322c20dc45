#include "app/command_tail.h"

#include "platform/win32.h"

// Bytes are compared as unsigned values: 0x20 and below are blanks here,
// which takes in tabs and every other control character.
static bool IsBlankOrControl(unsigned char c) { return c <= 0x20; }

const char *CommandTailOf(const char *commandLine)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(commandLine);
    if (*p == '"') {
        ++p;
        while (*p != '\0' && *p != '"') {
            // Under a double-byte code page the byte after a lead byte is
            // part of its character, never the closing quote.
            if (IsDBCSLeadByte(*p) && p[1] != '\0') ++p;
            ++p;
        }
        if (*p == '"') ++p;
    } else if (*p > 0x20) {
        while (*p != '\0' && !IsBlankOrControl(*p)) ++p;
    }
    while (*p != '\0' && IsBlankOrControl(*p)) ++p;
    return reinterpret_cast<const char *>(p);
}

char *ProcessCommandTail() { return CommandTailOf(GetCommandLineA()); }
