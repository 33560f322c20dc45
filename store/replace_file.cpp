#include "store/replace_file.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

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

bool LeavesRoomToReplace(HANDLE file)
{
    char path[LongestPathSize];
    const DWORD length = GetFinalPathNameByHandleA(file, path, sizeof path, 0);
    // A system that cannot tell the path (some network shares) leaves the
    // question to the save.
    return length == 0 || length + sizeof TemporaryMark - 1 + TemporaryDigits < sizeof path;
}

// The length of the folder part of `path`, its last separator included.
static size_t FolderLength(const char *path)
{
    const char *slash = strrchr(path, '/');
    const char *backslash = strrchr(path, '\\');
    const char *last = slash > backslash ? slash : backslash;
    return last != nullptr ? static_cast<size_t>(last - path) + 1 : 0;
}

// Copies the folder part of `path`, its first `folderLength` characters,
// into `folder`, a buffer of LongestPathSize bytes.
static void CopyFolder(const char *path, size_t folderLength, char *folder)
{
    memcpy(folder, path, folderLength);
    folder[folderLength] = '\0';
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
    if (strlen(name) != baseLength + markLength + TemporaryDigits ||
        strncmp(name, base, baseLength) != 0 ||
        strncmp(name + baseLength, TemporaryMark, markLength) != 0)
        return false;
    for (size_t i = baseLength + markLength; name[i] != '\0'; ++i)
        if (!IsHexDigit(name[i])) return false;
    return true;
}

// Writes the pieces one after the other into `name`, a buffer of
// LongestPathSize bytes; false when they do not fit.
static bool Joined(std::initializer_list<const char *> pieces, char *name)
{
    size_t length = 0;
    for (const char *piece : pieces) {
        const size_t pieceLength = strlen(piece);
        if (length + pieceLength >= LongestPathSize) return false;
        memcpy(name + length, piece, pieceLength);
        length += pieceLength;
    }
    name[length] = '\0';
    return true;
}

// Whether the file of `found` is something a replacement would have made: a
// plain file, neither read-only, a folder, a link nor a device.
static bool IsPlainFile(const WIN32_FIND_DATAA &found)
{
    const DWORD notMade = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY |
                          FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT;
    return (found.dwFileAttributes & notMade) == 0;
}

// Deletes the files found for `pattern` in the folder that `path` names in
// its first `folderLength` characters, when `isLeftover` accepts them and
// no process holds them open (a replacement in progress holds its temporary
// file, so its delete fails).
template <typename Accept>
static void DeleteFound(const char *path, size_t folderLength, const char *pattern,
                        Accept isLeftover)
{
    char folder[LongestPathSize];
    char name[LongestPathSize];
    CopyFolder(path, folderLength, folder);
    if (!Joined({folder, pattern}, name)) return;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(name, &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (IsPlainFile(found) && isLeftover(found.cFileName) &&
            Joined({folder, found.cFileName}, name))
            DeleteFileA(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// The one name that earlier versions of the program gave their temporary
// file, beside the data file of the name they were given.
static const char DataFileName[] = "TAGLINES.TAG";
static const char EarlierTemporaryName[] = "TAGLINES.TA~";

// Removes what replacements that were killed left behind, and nothing that
// the program does not make itself: the temporary files of `target` beside
// it, and, where `path` is the data file of the program's own name, the
// temporary file of earlier versions beside it.
static void RemoveLeftovers(const char *path, const char *target)
{
    const size_t targetFolderLength = FolderLength(target);
    char pattern[LongestPathSize];
    if (Joined({target + targetFolderLength, TemporaryMark, "??????"}, pattern)) {
        const char *base = target + targetFolderLength;
        DeleteFound(target, targetFolderLength, pattern,
                    [base](const char *name) { return IsTemporaryNameOf(name, base); });
    }

    const size_t folderLength = FolderLength(path);
    if (strcmp(path + folderLength, DataFileName) == 0)
        DeleteFound(path, folderLength, EarlierTemporaryName,
                    [](const char *name) { return strcmp(name, EarlierTemporaryName) == 0; });
}

// A file time as one number, to tell the later of two.
static uint64_t TimeValue(const FILETIME &time)
{
    return (uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

bool RecoverTemporaryFile(const char *path, bool (*isWhole)(HANDLE file))
{
    const size_t folderLength = FolderLength(path);
    const char *base = path + folderLength;
    char folder[LongestPathSize];
    char pattern[LongestPathSize];
    char candidate[LongestPathSize];
    char newest[LongestPathSize] = "";
    uint64_t newestTime = 0;
    CopyFolder(path, folderLength, folder);
    if (!Joined({path, TemporaryMark, "??????"}, pattern)) return false;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    do {
        if (!IsPlainFile(found) || !IsTemporaryNameOf(found.cFileName, base) ||
            (newest[0] != '\0' && TimeValue(found.ftLastWriteTime) <= newestTime))
            continue;
        if (!Joined({folder, found.cFileName}, candidate)) continue;
        HANDLE file = CreateFileA(candidate, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) continue;
        const bool whole = isWhole(file);
        CloseHandle(file);
        if (!whole) continue;
        strcpy(newest, candidate);
        newestTime = TimeValue(found.ftLastWriteTime);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    if (newest[0] == '\0') return false;
    // Never over a data file that has come meanwhile.
    return MoveFileExA(newest, path, MOVEFILE_WRITE_THROUGH) ||
           GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS;
}

// Creates a new temporary file beside `replacement.TargetPath`, under a name
// that no file has: the open refuses to take over anything that is there.
// The old file is its template, whose attributes it takes (on Linux its
// permissions and owner too).
static bool CreateTemporaryFile(FileReplacement &replacement)
{
    DWORD number = GetTickCount();
    for (int tries = 0; tries < TemporaryNameTries; ++tries, number = number * 69069 + 1) {
        static const char HexDigits[] = "0123456789ABCDEF";
        char digits[TemporaryDigits + 1] = {};
        for (size_t i = 0; i < TemporaryDigits; ++i)
            digits[i] = HexDigits[(number >> (4 * (TemporaryDigits - 1 - i))) & 0xF];
        if (!Joined({replacement.TargetPath, TemporaryMark, digits}, replacement.TemporaryPath))
            return false;
        replacement.Temporary = CreateFileA(
            replacement.TemporaryPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0,
            replacement.Existing != INVALID_HANDLE_VALUE ? replacement.Existing : nullptr);
        if (replacement.Temporary != INVALID_HANDLE_VALUE) return true;
        // A name taken by a file or a folder; anything else would fail for
        // every name.
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS &&
            error != ERROR_ACCESS_DENIED)
            return false;
    }
    return false;
}

bool BeginReplacement(const char *path, FileReplacement &replacement)
{
    const size_t length = strlen(path);
    if (length == 0 || length >= sizeof replacement.TargetPath) return false;
    replacement.Existing = OpenWaitingForItsHolder(path, GENERIC_READ | GENERIC_WRITE);
    if (replacement.Existing == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_NOT_FOUND)
        return false;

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
    RemoveLeftovers(path, replacement.TargetPath);
    if (CreateTemporaryFile(replacement)) return true;
    if (replacement.Existing != INVALID_HANDLE_VALUE) CloseHandle(replacement.Existing);
    return false;
}

// The attributes that a file carries and SetFileAttributesA gives.
static const DWORD KeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                    FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                    FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Gives the temporary file the old file's attributes, which its template
// should have given it already; Wine takes no template.
static void KeepAttributes(const FileReplacement &replacement)
{
    const DWORD attributes = GetFileAttributesA(replacement.TargetPath);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & KeptAttributes) != 0)
        SetFileAttributesA(replacement.TemporaryPath, attributes & KeptAttributes);
}

// Why a move onto the file failed when another process got in the way: it
// holds the file, or it took the temporary file for a leftover and removed
// it, in the moment between the old file's close and the move.
static bool OvertakenBy(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
           error == ERROR_FILE_NOT_FOUND;
}

ReplacementEnd FinishReplacement(FileReplacement &replacement, bool written)
{
    written = FlushFileBuffers(replacement.Temporary) && written;
    written = CloseHandle(replacement.Temporary) && written;
    // Windows replaces no file that is still open.
    const bool existed = replacement.Existing != INVALID_HANDLE_VALUE;
    if (existed) CloseHandle(replacement.Existing);
    if (written) {
        if (existed) KeepAttributes(replacement);
        // One step on NTFS and on Linux: there is always a whole file of the
        // name, the old one or the new one.
        if (MoveFileExA(replacement.TemporaryPath, replacement.TargetPath,
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return ReplacementEnd::Replaced;
    }
    const DWORD error = GetLastError();
    DeleteFileA(replacement.TemporaryPath);
    return written && OvertakenBy(error) ? ReplacementEnd::Overtaken : ReplacementEnd::Failed;
}
