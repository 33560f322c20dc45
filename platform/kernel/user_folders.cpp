/*
 * Works out a per-user base folder from the environment and creates chains of folders. UserFolder
 * only builds a path, so MakeFolders has to run before files are put into a folder that may not
 * exist yet.
 */
#include "platform/kernel/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

std::string UserFolder(const char *variable, const char *belowHome)
{
    const char *set = getenv(variable);
    if (set != nullptr && set[0] == '/') return set;
    const char *home = getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd *user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] == '\0') return {};
    return std::string(home) + "/" + belowHome;
}

bool MakeFolders(const std::string &folder)
{
    // Starting at 1 passes the leading slash: "/a/b" makes "/a", then "/a/b" once find returns
    // npos.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    // mkdir also reports EEXIST for a plain file, so stat decides.
    struct stat info;
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
