#include "app/launch_options.h"

#include <cstring>

#include "platform/win32.h"

void MakeDataFilePath(const char *modulePath, char *dataFilePath)
{
    char drive[_MAX_DRIVE] = "";
    char directory[_MAX_DIR] = "";
    char name[_MAX_FNAME] = "";
    char extension[_MAX_EXT] = "";
    if (modulePath != nullptr) {
        _splitpath(modulePath, drive, directory, name, extension);
        // A part too long for its buffer is cut by some runtimes and dropped
        // by others, which would leave a wrong folder or none; either way
        // the parts no longer add up to the whole path.
        if (strlen(drive) + strlen(directory) + strlen(name) + strlen(extension) !=
            strlen(modulePath)) {
            dataFilePath[0] = '\0';
            return;
        }
    }

    // Drive letter and colon, the folder, a separator that the folder may
    // lack, "TAGLINES.TAG" and the zero.
    char joined[2 + _MAX_DIR + 1 + sizeof "TAGLINES.TAG"];
    _makepath(joined, drive, directory, "TAGLINES", "TAG");
    if (strlen(joined) < DataFilePathSize) {
        strcpy(dataFilePath, joined);
    } else {
        dataFilePath[0] = '\0';
    }
}

LaunchOptionSet ParseLaunchOptions(char *commandTail)
{
    LaunchOptionSet options = {nullptr, 0};
    const char *path = strtok(commandTail, " ");
    if (path == nullptr) return options;
    options.ImportPath = _strdup(path);
    const char *keyword = strtok(nullptr, " ");
    if (keyword != nullptr && _stricmp(keyword, "CREATE") == 0) options.CreateDataFile = 1;
    return options;
}
