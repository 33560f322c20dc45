// FindFirstFileA, FindNextFileA and FindClose: the entries of one folder whose
// names match a pattern, where * stands for any run of characters and ? for
// one, without regard to the case of ASCII letters, as on Windows. The
// entries are taken when the search starts.
//
// A folder of the program's whose files have per-user copies lists the
// copies, and the originals that have none.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <deque>
#include <set>
#include <string>

#include "platform/kernel/api.h"
#include "platform/kernel/file_rules.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/virtual_store.h"

namespace {

struct Search {
    static constexpr HandleKind kHandleKind = HandleKind::FileSearch;
    std::deque<WIN32_FIND_DATAA> found;
};

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Matches with one remembered star: on a mismatch the last * takes one more
// character, which keeps the work linear in the name for each star.
bool Matches(const char *pattern, const char *name)
{
    const char *star = nullptr;
    const char *resume = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || (*pattern != '\0' && Folded(*pattern) == Folded(*name))) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

// 100-nanosecond steps since 1601-01-01, Windows' file time.
FILETIME FileTimeOf(const timespec &time)
{
    const uint64_t sinceUnix =
        static_cast<uint64_t>(time.tv_sec) * 10000000 + static_cast<uint64_t>(time.tv_nsec) / 100;
    const uint64_t value = sinceUnix + UINT64_C(116444736000000000);
    return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

WIN32_FIND_DATAA FindDataOf(const std::string &name, const struct stat &status)
{
    WIN32_FIND_DATAA data{};
    data.dwFileAttributes = AttributesOf(status);
    data.ftCreationTime = FileTimeOf(status.st_mtim);
    data.ftLastAccessTime = FileTimeOf(status.st_atim);
    data.ftLastWriteTime = FileTimeOf(status.st_mtim);
    const auto size = static_cast<uint64_t>(status.st_size);
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
    memcpy(data.cFileName, name.c_str(), name.size() + 1);
    return data;
}

// Adds the entries of `folder` that match `pattern` and are not yet among
// `seen`.
void Collect(const std::string &folder, const char *pattern, std::set<std::string> &seen,
             Search &search)
{
    DIR *entries = opendir(folder.c_str());
    if (entries == nullptr) return;
    while (const dirent *entry = readdir(entries)) {
        const std::string name = entry->d_name;
        struct stat status;
        if (name.size() >= MAX_PATH || !Matches(pattern, name.c_str()) || seen.count(name) != 0 ||
            fstatat(dirfd(entries), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        seen.insert(name);
        search.found.push_back(FindDataOf(name, status));
    }
    closedir(entries);
}

}  // namespace

HANDLE WINAPI FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findData)
{
    if (fileName == nullptr || findData == nullptr || *fileName == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const std::string folder = FolderOf(fileName);
    const char *slash = strrchr(fileName, '/');
    const char *pattern = slash != nullptr ? slash + 1 : fileName;
    struct stat status;
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto *search = new Search;
    std::set<std::string> seen;
    const std::string copies = virtual_store::CopyFolderOf(folder);
    if (!copies.empty()) Collect(copies, pattern, seen, *search);
    Collect(folder, pattern, seen, *search);
    if (search->found.empty()) {
        delete search;
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE handle = AddHandle(search);
    if (handle == nullptr) {
        delete search;
        SetLastError(ERROR_TOO_MANY_OPEN_FILES);
        return INVALID_HANDLE_VALUE;
    }
    *findData = search->found.front();
    search->found.pop_front();
    return handle;
}

BOOL WINAPI FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA findData)
{
    Search *search = FindHandle<Search>(find);
    if (search == nullptr || findData == nullptr) return FailWith(ERROR_INVALID_HANDLE);
    if (search->found.empty()) return FailWith(ERROR_NO_MORE_FILES);
    *findData = search->found.front();
    search->found.pop_front();
    return TRUE;
}

BOOL WINAPI FindClose(HANDLE find)
{
    Search *search = FindHandle<Search>(find);
    if (search == nullptr) return FailWith(ERROR_INVALID_HANDLE);
    RemoveHandle<Search>(find);
    delete search;
    return TRUE;
}
