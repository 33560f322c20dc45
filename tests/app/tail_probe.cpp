// The program's own WinMain with the window left out: in place of the
// window's class and run, it writes into "launch.txt" beside itself the
// import path and CREATE flag that WinMain's start settled.
#include <cstdio>
#include <cstring>

#include "app/program_state.h"
#include "app/tagline_window.h"
#include "platform/win32.h"

void RegisterTaglineWindowClass(HINSTANCE) {}

int RunTaglineWindow()
{
    char report[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, report, MAX_PATH);
    char *name = std::strrchr(report, '\\');
    if (length == 0 || length >= MAX_PATH || name == nullptr ||
        name + sizeof "launch.txt" >= report + MAX_PATH)
        return 2;
    std::strcpy(name + 1, "launch.txt");
    FILE *output = std::fopen(report, "wb");
    if (output == nullptr) return 1;
    std::fprintf(output, "import [%s]\ncreate %d\n",
                 LaunchOptions.ImportPath != nullptr ? LaunchOptions.ImportPath : "(none)",
                 LaunchOptions.CreateDataFile);
    return std::fclose(output) == 0 ? 0 : 1;
}
