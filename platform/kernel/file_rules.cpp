/*
 * Turns what POSIX reports about paths, modes and errno into Win32 terms. FolderOf works on the
 * text alone; FinalPathOf uses it to resolve relative link targets, and FileErrorOf, through
 * FolderOfExists, to tell a missing file from a missing folder. That second look-up is a stat of
 * its own and may change errno, but the error being translated came in by value.
 */
#include "platform/kernel/file_rules.h"

#include <unistd.h>

#include <cerrno>
#include <string>

std::string FolderOf(const char *path)
{
    std::string folder = path;
    size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // "/a/b" is cut at 2 to "/a"; "/a" has its slash at 0 and keeps that one character.
    folder.resize(slash == 0 ? 1 : slash);
    return folder;
}

DWORD AttributesOf(const struct stat &status)
{
    DWORD attributes = 0;
    if (S_ISDIR(status.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    else if (S_ISLNK(status.st_mode))
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    else if (!S_ISREG(status.st_mode))
        attributes |= FILE_ATTRIBUTE_DEVICE;
    // A link's own mode bits say nothing of its target's, so a link is not marked read-only.
    if (IsReadOnly(status) && !S_ISLNK(status.st_mode)) attributes |= FILE_ATTRIBUTE_READONLY;
    // FILE_ATTRIBUTE_NORMAL is valid only alone, hence only when no other bit is set.
    return attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
}

std::string FinalPathOf(const char *path)
{
    std::string final = path;
    // The system's own bound on links followed in one lookup.
    for (int hops = 0; hops < 40; ++hops) {
        char target[4096];
        ssize_t length = readlink(final.c_str(), target, sizeof target);
        // readlink fails on an entry that is no link or is missing, which ends the walk at the
        // path reached; a full buffer may hold a cut-off target, so it is not followed.
        if (length < 0 || static_cast<size_t>(length) >= sizeof target) break;
        std::string link(target, static_cast<size_t>(length));
        // "/a/b" linking to "c" becomes "/a/c"; an absolute target, or the target of a bare name,
        // stands as it is.
        final = link[0] == '/' || final.find('/') == std::string::npos
                    ? link
                    : FolderOf(final.c_str()).append("/").append(link);
    }
    return final;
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
    case ENXIO:  // a FIFO opened for writing that no one reads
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
