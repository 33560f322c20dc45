// How Windows' file rules map onto POSIX files: the error code of a failed
// system call, and what makes a file read-only.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/kernel/api.h"

// The Win32 error for errno `error` of a call on `path`. A missing entry
// is ERROR_FILE_NOT_FOUND when its folder exists and ERROR_PATH_NOT_FOUND
// when the folder itself is missing.
DWORD FileErrorOf(int error, const char *path);

// A file with no write permission bit for anyone is Windows' read-only file:
// it is refused for writing, replacing and deleting, even to root.
inline bool IsReadOnly(const struct stat &status) { return (status.st_mode & 0222) == 0; }

// The attributes by which Windows would tell the entry of `status`.
DWORD AttributesOf(const struct stat &status);

// The entry that `path` names once every symbolic link in its last part is
// followed: `path` itself when it is no link. The entry need not exist, so a
// dangling link gives the file that it would create. Links in the folders
// above are left as they are, as the system follows them anyway.
std::string FinalPathOf(const char *path);

// The folder that holds `path`: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const char *path);

// Sets the last error to `error` and returns FALSE, the usual failure.
BOOL FailWith(DWORD error);
