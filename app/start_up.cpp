#include "app/start_up.h"

#include <cstdlib>

#include "app/program_state.h"

// Room for the executable's path.
constexpr DWORD ModulePathSize = 260;

void PrepareLaunch(HINSTANCE instance, char *commandTail)
{
    AppInstance = instance;

    char *modulePath = static_cast<char *>(malloc(ModulePathSize));
    const DWORD length =
        modulePath != nullptr ? GetModuleFileNameA(nullptr, modulePath, ModulePathSize) : 0;
    if (length >= ModulePathSize) {
        // The path filled the whole buffer: it was cut, perhaps without its
        // terminating zero, so the executable's folder is not known.
        DataFilePath[0] = '\0';
    } else {
        MakeDataFilePath(length != 0 ? modulePath : nullptr, DataFilePath);
    }
    free(modulePath);

    LaunchOptions = ParseLaunchOptions(commandTail);
}
