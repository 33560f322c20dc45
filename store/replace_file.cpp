#include "store/replace_file.h"

#include <cstring>

// How long an open waits for another process to let go of the file, and
// how often it looks again.
static const DWORD HolderWaitMilliseconds = 1000;
static const DWORD HolderPollMilliseconds = 25;

// Temporary names tried before a replacement gives up.
static const int TemporaryNameTries = 16;

static const char TemporaryMark[] = ".~";
static const size_t TemporaryDigits = 6;

HANDLE OpenWaitingForItsHolder(const char *path, DWORD access)
{
    for (DWORD waited = 0;; waited += HolderPollMilliseconds) {
        HANDLE file = CreateFileA(path, access, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION ||
            waited >= HolderWaitMilliseconds)
            return file;
        Sleep(HolderPollMilliseconds);
    }
}

// The length of the folder part of `path`, its last separator included.
static size_t FolderLength(const char *path)
{
    const char *slash = strrchr(path, '/');
    const char *backslash = strrchr(path, '\\');
    const char *last = slash > backslash ? slash : backslash;
    return last != nullptr ? static_cast<size_t>(last - path) + 1 : 0;
}

static bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Whether `name` is a temporary file name that a replacement of the file
// named `base` makes.
static bool IsTemporaryNameOf(const char *name, const char *base)
{
    const size_t baseLength = strlen(base);
    const size_t markLength = sizeof TemporaryMark - 1;
    if (strlen(name) != baseLength + markLength + TemporaryDigits || strncmp(name, base, baseLength) != 0 ||
        strncmp(name + baseLength, TemporaryMark, markLength) != 0)
        return false;
    for (size_t i = baseLength + markLength; name[i] != '\0'; ++i)
        if (!IsHexDigit(name[i])) return false;
    return true;
}

// Writes `path`, the mark and `suffix` into `name`, a buffer the size of
// FileReplacement's paths; false when they do not fit.
static bool NameBeside(const char *path, const char *suffix, char *name)
{
    const size_t pathLength = strlen(path);
    const size_t markLength = sizeof TemporaryMark - 1;
    const size_t suffixLength = strlen(suffix);
    if (pathLength + markLength + suffixLength >= sizeof FileReplacement::TemporaryPath) return false;
    memcpy(name, path, pathLength);
    memcpy(name + pathLength, TemporaryMark, markLength);
    memcpy(name + pathLength + markLength, suffix, suffixLength + 1);
    return true;
}

// Whether the file of `found` is something a replacement would have made: a
// plain file, neither read-only, a folder, a link nor a device.
static bool IsPlainFile(const WIN32_FIND_DATAA &found)
{
    const DWORD notMade = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE |
                          FILE_ATTRIBUTE_REPARSE_POINT;
    return (found.dwFileAttributes & notMade) == 0;
}

// Deletes the files found for `pattern` that `isLeftover` accepts and that
// no process holds open (a replacement in progress holds its temporary
// file, so its delete fails).
template <typename Accept>
static void DeleteFound(const char *pattern, size_t folderLength, Accept isLeftover)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        char path[2 * MAX_PATH];
        if (IsPlainFile(found) && isLeftover(found.cFileName) &&
            folderLength + strlen(found.cFileName) < sizeof path) {
            memcpy(path, pattern, folderLength);
            strcpy(path + folderLength, found.cFileName);
            DeleteFileA(path);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// Removes what replacements of `target` that were killed left behind: their
// temporary files, and the one temporary file of earlier versions of the
// program, the name with its last character changed to '~'.
static void RemoveLeftovers(const char *target)
{
    const size_t folderLength = FolderLength(target);
    const char *base = target + folderLength;
    char pattern[sizeof FileReplacement::TemporaryPath];
    if (!NameBeside(target, "??????", pattern)) return;
    DeleteFound(pattern, folderLength, [base](const char *name) { return IsTemporaryNameOf(name, base); });

    const size_t length = strlen(target);
    if (length == folderLength || target[length - 1] == '~') return;
    memcpy(pattern, target, length + 1);
    pattern[length - 1] = '~';
    DeleteFound(pattern, folderLength, [](const char *) { return true; });
}

// Creates a new temporary file beside `replacement.TargetPath`, under a name
// that no file has: the open refuses to take over anything that is there.
static bool CreateTemporaryFile(FileReplacement &replacement)
{
    DWORD number = GetTickCount();
    for (int tries = 0; tries < TemporaryNameTries; ++tries, number = number * 69069 + 1) {
        static const char HexDigits[] = "0123456789ABCDEF";
        char digits[TemporaryDigits + 1] = {};
        for (size_t i = 0; i < TemporaryDigits; ++i)
            digits[i] = HexDigits[(number >> (4 * (TemporaryDigits - 1 - i))) & 0xF];
        if (!NameBeside(replacement.TargetPath, digits, replacement.TemporaryPath)) return false;
        replacement.Temporary =
            CreateFileA(replacement.TemporaryPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        if (replacement.Temporary != INVALID_HANDLE_VALUE) return true;
        // A name taken by a file or a folder; anything else would fail for
        // every name.
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED)
            return false;
    }
    return false;
}

bool BeginReplacement(const char *path, FileReplacement &replacement)
{
    const size_t length = strlen(path);
    if (length == 0 || length >= sizeof replacement.TargetPath) return false;
    replacement.Existing = OpenWaitingForItsHolder(path, GENERIC_WRITE);
    if (replacement.Existing == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_NOT_FOUND) return false;

    // The existing file is replaced where it really lies: through a link,
    // at the link's target, in the target's folder.
    memcpy(replacement.TargetPath, path, length + 1);
    if (replacement.Existing != INVALID_HANDLE_VALUE) {
        const DWORD final = GetFinalPathNameByHandleA(replacement.Existing, replacement.TargetPath,
                                                      sizeof replacement.TargetPath, 0);
        if (final == 0 || final >= sizeof replacement.TargetPath) {
            CloseHandle(replacement.Existing);
            return false;
        }
    }
    RemoveLeftovers(replacement.TargetPath);
    if (CreateTemporaryFile(replacement)) return true;
    if (replacement.Existing != INVALID_HANDLE_VALUE) CloseHandle(replacement.Existing);
    return false;
}

bool FinishReplacement(FileReplacement &replacement, bool written)
{
    written = FlushFileBuffers(replacement.Temporary) && written;
    written = CloseHandle(replacement.Temporary) && written;
    // Windows replaces no file that is still open.
    const bool existed = replacement.Existing != INVALID_HANDLE_VALUE;
    if (existed) CloseHandle(replacement.Existing);
    if (written) {
        // ReplaceFileA keeps the old file's attributes and permissions.
        const bool replaced =
            existed ? ReplaceFileA(replacement.TargetPath, replacement.TemporaryPath, nullptr, 0, nullptr, nullptr)
                    : MoveFileExA(replacement.TemporaryPath, replacement.TargetPath,
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (replaced) return true;
    }
    DeleteFileA(replacement.TemporaryPath);
    return false;
}
