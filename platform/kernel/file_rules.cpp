#include "platform/kernel/file_rules.h"

#include <cerrno>
#include <string>

std::string FolderOf(const char *path)
{
    std::string folder = path;
    size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos) return ".";
    folder.resize(slash == 0 ? 1 : slash);
    return folder;
}

// Whether the folder that would hold `path` exists.
static bool FolderOfExists(const char *path)
{
    if (path == nullptr) return true;
    struct stat status;
    return stat(FolderOf(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

DWORD FileErrorOf(int error, const char *path)
{
    switch (error) {
    case ENOENT:
        return FolderOfExists(path) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case ENOTDIR:
    case ELOOP:
        return ERROR_PATH_NOT_FOUND;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case EWOULDBLOCK:
        return ERROR_SHARING_VIOLATION;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case EBADF:
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case ENOTEMPTY:
        return ERROR_ACCESS_DENIED;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    default:  // EIO and the like: the device failed
        return ERROR_GEN_FAILURE;
    }
}

BOOL FailWith(DWORD error)
{
    SetLastError(error);
    return FALSE;
}
