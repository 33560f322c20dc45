#include "platform/kernel/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/kernel/module.h"

namespace {

// Only an absolute path names a folder of the user's: a relative one would
// be taken from whatever folder the program was started in.
bool IsAbsolute(const char *path) { return path != nullptr && path[0] == '/'; }

// The user's home folder: HOME, else the one the password database gives,
// as the C library's own users take it; null when neither is an absolute
// path.
const char *HomeFolder()
{
    const char *home = getenv("HOME");
    if (IsAbsolute(home)) return home;
    const passwd *user = getpwuid(getuid());
    home = user != nullptr ? user->pw_dir : nullptr;
    return IsAbsolute(home) ? home : nullptr;
}

}  // namespace

std::string UserFolder(const char *variable, const char *belowHome)
{
    const char *set = getenv(variable);
    if (IsAbsolute(set)) return set;
    const char *home = HomeFolder();
    if (home == nullptr) return {};
    return std::string(home) + "/" + belowHome;
}

std::string ProgramUserFolder(const char *variable, const char *belowHome)
{
    // Never destroyed: the store's save at process exit, after the static
    // objects made during the run are gone, may still ask for it.
    static const std::string *const name = new std::string(ModuleName());
    const std::string folder = UserFolder(variable, belowHome);
    return folder.empty() || name->empty() ? std::string() : folder + "/" + *name;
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
