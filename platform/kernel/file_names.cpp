// Files changed by name: MoveFileExA, ReplaceFileA, DeleteFileA and the
// attributes, which a sound save needs (write a new file, then move it over
// the old one).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/kernel/api.h"
#include "platform/kernel/file_rules.h"
#include "platform/kernel/virtual_store.h"

// Whether a handle holds `path` open. The layer's handles lock their file, so
// a non-blocking exclusive lock fails while any of them, in any process, is
// open on it. Windows refuses to delete or replace a file held open without
// delete sharing; the layer has no delete sharing, so every holder counts.
// Takes that lock on `path`'s file, so that no handle opens it while it is
// kept: the descriptor that holds it, or -1 with errno EWOULDBLOCK when a
// handle holds the file.
static int LockOut(const char *path)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
}

static bool IsHeldOpen(const char *path)
{
    const int fd = LockOut(path);
    if (fd >= 0) close(fd);
    return fd < 0 && errno == EWOULDBLOCK;
}

// Why the existing entry `path` may not be deleted or replaced, or NO_ERROR.
static DWORD RefusalToRemove(const char *path, const struct stat &status)
{
    if (S_ISDIR(status.st_mode)) return ERROR_ACCESS_DENIED;
    if (!S_ISREG(status.st_mode)) return NO_ERROR;
    if (IsReadOnly(status)) return ERROR_ACCESS_DENIED;
    if (IsHeldOpen(path)) return ERROR_SHARING_VIOLATION;
    return NO_ERROR;
}

// Makes the entries of the folder holding `path` durable.
static bool SyncFolderOf(const char *path)
{
    int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

// Renames `from` to `to` unless `to` exists, in one step where the file
// system allows it.
static bool RenameWithoutReplacing(const char *from, const char *to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // This file system cannot refuse by itself; the caller found no `to`.
    return rename(from, to) == 0;
}

BOOL WINAPI MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags)
{
    if (existingFileName == nullptr || newFileName == nullptr)
        return FailWith(ERROR_INVALID_PARAMETER);
    if (*existingFileName == '\0' || *newFileName == '\0') return FailWith(ERROR_PATH_NOT_FOUND);
    const std::string from = virtual_store::PathFor(existingFileName, virtual_store::Use::Read);
    const std::string to = virtual_store::PathFor(newFileName, virtual_store::Use::Replace);
    existingFileName = from.c_str();
    newFileName = to.c_str();

    struct stat status;
    if (lstat(existingFileName, &status) != 0)
        return FailWith(FileErrorOf(errno, existingFileName));
    bool renamed;
    if (lstat(newFileName, &status) == 0) {
        if ((flags & MOVEFILE_REPLACE_EXISTING) == 0) return FailWith(ERROR_ALREADY_EXISTS);
        DWORD refusal = RefusalToRemove(newFileName, status);
        // A file still open is no sharing violation when it is to be
        // replaced, as when it is to be deleted: Windows denies access.
        if (refusal == ERROR_SHARING_VIOLATION) refusal = ERROR_ACCESS_DENIED;
        if (refusal != NO_ERROR) return FailWith(refusal);
        // The old file stays locked through the rename: a handle that opens
        // it meanwhile would otherwise hold a file the name no longer names.
        const int lock = S_ISREG(status.st_mode) ? LockOut(newFileName) : -1;
        if (lock < 0 && errno == EWOULDBLOCK) return FailWith(ERROR_ACCESS_DENIED);
        renamed = rename(existingFileName, newFileName) == 0;
        const int renameError = errno;
        if (lock >= 0) close(lock);
        errno = renameError;
    } else {
        renamed = RenameWithoutReplacing(existingFileName, newFileName);
    }
    if (!renamed) {
        if (errno == EEXIST) return FailWith(ERROR_ALREADY_EXISTS);
        return FailWith(FileErrorOf(errno, newFileName));
    }
    if ((flags & MOVEFILE_WRITE_THROUGH) != 0 && !SyncFolderOf(newFileName))
        return FailWith(FileErrorOf(errno, newFileName));
    return TRUE;
}

// The replaced file keeps what makes it the user's file: the replacement takes
// its mode (and its owner, where the caller may give it) and, when the
// replaced name is a symbolic link, takes the place of the link's target,
// so that the link stays. The replacement must lie on the target's file
// system, as on Windows on the same volume. A backup file is not supported.
BOOL WINAPI ReplaceFileA(LPCSTR replacedFileName, LPCSTR replacementFileName, LPCSTR backupFileName,
                         DWORD replaceFlags, LPVOID exclude, LPVOID reserved)
{
    (void)replaceFlags;
    (void)exclude;
    (void)reserved;
    if (replacedFileName == nullptr || replacementFileName == nullptr || backupFileName != nullptr)
        return FailWith(ERROR_INVALID_PARAMETER);
    if (*replacedFileName == '\0' || *replacementFileName == '\0')
        return FailWith(ERROR_PATH_NOT_FOUND);
    const std::string replaced =
        FinalPathOf(virtual_store::PathFor(replacedFileName, virtual_store::Use::Replace).c_str());
    const std::string replacement =
        virtual_store::PathFor(replacementFileName, virtual_store::Use::Read);

    struct stat old, status;
    if (lstat(replaced.c_str(), &old) != 0) return FailWith(FileErrorOf(errno, replaced.c_str()));
    if (lstat(replacement.c_str(), &status) != 0)
        return FailWith(FileErrorOf(errno, replacement.c_str()));
    // A replaced file held open is a sharing violation here, as Windows
    // cannot open it to take its attributes.
    const DWORD refusal =
        S_ISREG(old.st_mode) ? RefusalToRemove(replaced.c_str(), old) : ERROR_ACCESS_DENIED;
    if (refusal != NO_ERROR) return FailWith(refusal);
    if (!S_ISREG(status.st_mode) || RefusalToRemove(replacement.c_str(), status) != NO_ERROR)
        return FailWith(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    if (chmod(replacement.c_str(), old.st_mode & 0777) != 0)
        return FailWith(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    // Only a privileged caller may give a file away; others keep their own.
    if (old.st_uid != status.st_uid || old.st_gid != status.st_gid)
        (void)!chown(replacement.c_str(), old.st_uid, old.st_gid);
    if (rename(replacement.c_str(), replaced.c_str()) != 0)
        return FailWith(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    SyncFolderOf(replaced.c_str());
    return TRUE;
}

BOOL WINAPI DeleteFileA(LPCSTR fileName)
{
    if (fileName == nullptr || *fileName == '\0') return FailWith(ERROR_PATH_NOT_FOUND);
    const std::string path = virtual_store::PathFor(fileName, virtual_store::Use::Read);
    fileName = path.c_str();
    struct stat status;
    if (lstat(fileName, &status) != 0) return FailWith(FileErrorOf(errno, fileName));
    DWORD refusal = RefusalToRemove(fileName, status);
    if (refusal != NO_ERROR) return FailWith(refusal);
    if (unlink(fileName) != 0) return FailWith(FileErrorOf(errno, fileName));
    return TRUE;
}

DWORD WINAPI GetFileAttributesA(LPCSTR fileName)
{
    if (fileName == nullptr || *fileName == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    const std::string path = virtual_store::PathFor(fileName, virtual_store::Use::Read);
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        SetLastError(FileErrorOf(errno, path.c_str()));
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(status);
}

BOOL WINAPI SetFileAttributesA(LPCSTR fileName, DWORD fileAttributes)
{
    if (fileName == nullptr || *fileName == '\0') return FailWith(ERROR_PATH_NOT_FOUND);
    const std::string path = virtual_store::PathFor(fileName, virtual_store::Use::Modify);
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return FailWith(FileErrorOf(errno, path.c_str()));
    // Read-only takes every write permission away; its end gives the owner
    // back the one that Windows' read-only took.
    mode_t mode = status.st_mode & 07777;
    if ((fileAttributes & FILE_ATTRIBUTE_READONLY) != 0)
        mode &= ~mode_t{0222};
    else if (IsReadOnly(status))
        mode |= S_IWUSR;
    if (mode != (status.st_mode & 07777) && chmod(path.c_str(), mode) != 0)
        return FailWith(FileErrorOf(errno, path.c_str()));
    return TRUE;
}
