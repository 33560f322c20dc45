// GetProfileStringA and WriteProfileStringA over the file
// ${XDG_CONFIG_HOME:-$HOME/.config}/PROGRAM/win.ini, read afresh on every
// call because other processes may change it. A write holds an exclusive lock
// on win.ini.lock beside it for the whole read-modify-write, so that two
// writers lose neither's entry, and replaces the file by a flushed temporary
// file renamed over it, so that a crash or a full disk leaves the old profile.
// A profile that is a symbolic link is replaced at the link's target, with
// the old file's mode; a read-only profile is not written at all.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/kernel/file_rules.h"
#include "platform/kernel/profile_text.h"
#include "platform/kernel/regular_files.h"
#include "platform/kernel/user_folders.h"
#include "platform/kernel/api.h"

namespace {

// The profile's folder; empty when no configuration folder can be named.
std::string ProfileFolder() { return ProgramUserFolder("XDG_CONFIG_HOME", ".config"); }

std::string ProfilePathIn(const std::string &folder) { return folder + "/win.ini"; }

// A file's bytes, read whole: a profile is a few hundred bytes, which a
// read copies for less than mapping and unmapping them would cost. A missing
// file reads as empty; Failed() tells of a file that exists but cannot be
// read, or is not a regular file.
class ProfileBytes {
public:
    explicit ProfileBytes(const std::string &path)
    {
        struct stat info;
        int fd = OpenRegularFile(path.c_str(), O_RDONLY, 0, &info);
        if (fd < 0) {
            failed_ = errno != ENOENT;
            return;
        }
        mode_ = info.st_mode & 07777;
        bytes_.resize(static_cast<size_t>(info.st_size));
        size_t got = 0;
        while (got < bytes_.size()) {
            const ssize_t read = ::read(fd, bytes_.data() + got, bytes_.size() - got);
            if (read < 0 && errno == EINTR) continue;
            failed_ = read < 0;
            if (read <= 0) break;
            got += static_cast<size_t>(read);
        }
        // A file that shrank meanwhile reads as what was there.
        bytes_.resize(failed_ ? 0 : got);
        close(fd);
    }

    bool Failed() const { return failed_; }
    std::string_view Text() const { return bytes_; }
    mode_t Mode() const { return mode_; }

private:
    std::string bytes_;
    bool failed_ = false;
    mode_t mode_ = 0600;  // a new profile is the user's alone
};

// Holds an exclusive lock on the lock file for as long as it lives. Other
// writers hold the lock only for the moment of their write, each of which
// replaces the profile. A holder that has let a second pass without a write
// is taken for a stuck process, and the write is given up.
class ExclusiveLock {
public:
    ExclusiveLock(const std::string &lockPath, const std::string &profilePath)
        : fd_(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600))
    {
        struct stat info;
        if (fd_ >= 0 && (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || !Take(profilePath))) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~ExclusiveLock()
    {
        if (fd_ >= 0) close(fd_);
    }
    ExclusiveLock(const ExclusiveLock &) = delete;
    ExclusiveLock &operator=(const ExclusiveLock &) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    static constexpr int kStuckMilliseconds = 1000;
    static constexpr int kPollMilliseconds = 10;

    // What tells one version of the profile from the next.
    static std::pair<ino_t, timespec> VersionOf(const std::string &path)
    {
        struct stat info;
        if (stat(path.c_str(), &info) != 0) return {0, {0, 0}};
        return {info.st_ino, info.st_mtim};
    }
    static bool Same(const std::pair<ino_t, timespec> &a, const std::pair<ino_t, timespec> &b)
    {
        return a.first == b.first && a.second.tv_sec == b.second.tv_sec &&
               a.second.tv_nsec == b.second.tv_nsec;
    }

    bool Take(const std::string &profilePath)
    {
        const timespec pause = {0, kPollMilliseconds * 1000 * 1000};
        auto version = VersionOf(profilePath);
        for (int idle = 0;; idle += kPollMilliseconds) {
            if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
            if (errno != EWOULDBLOCK && errno != EINTR) return false;
            const auto now = VersionOf(profilePath);
            if (!Same(now, version)) {
                version = now;
                idle = 0;
            }
            if (idle >= kStuckMilliseconds) return false;
            nanosleep(&pause, nullptr);
        }
    }

    int fd_;
};

// Whether `name` is one of the temporary files that ReplaceFileWhole makes
// for the profile named `base`.
bool IsTemporaryName(std::string_view name, std::string_view base)
{
    const size_t mark = base.size() + kReplacementMark.size();
    if (name.size() != mark + 6 || name.substr(0, base.size()) != base ||
        name.substr(base.size(), kReplacementMark.size()) != kReplacementMark)
        return false;
    for (char c : name.substr(mark))
        if (!isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Removes the temporary files that writers killed in mid-write left beside
// `path`. Every writer holds the lock while its temporary file exists, so
// with the lock held any such file is a leftover; only plain files go.
void RemoveLeftovers(const std::string &path)
{
    std::string folder = FolderOf(path.c_str());
    std::string base = path.substr(path.find_last_of('/') + 1);
    DIR *entries = opendir(folder.c_str());
    if (entries == nullptr) return;
    while (const dirent *entry = readdir(entries)) {
        if (!IsTemporaryName(entry->d_name, base)) continue;
        struct stat info;
        if (fstatat(dirfd(entries), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            unlinkat(dirfd(entries), entry->d_name, 0);
    }
    closedir(entries);
}

}  // namespace

DWORD WINAPI GetProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR defaultText,
                               LPSTR returnedString, DWORD size)
{
    if (returnedString == nullptr || size == 0) return 0;
    // Listing all sections or all keys of a section is not supported.
    if (appName == nullptr || keyName == nullptr) {
        returnedString[0] = '\0';
        return 0;
    }
    std::string folder = ProfileFolder();
    std::optional<std::string_view> value;
    std::optional<ProfileBytes> file;
    if (!folder.empty()) {
        file.emplace(ProfilePathIn(folder));
        if (!file->Failed()) value = FindProfileValue(file->Text(), appName, keyName);
    }
    std::string_view text =
        value ? *value : std::string_view(defaultText != nullptr ? defaultText : "");
    // A zero byte in the file ends the text, as it would in the caller's buffer.
    text = text.substr(0, text.find('\0'));
    size_t copied = text.size() < size - 1 ? text.size() : size - 1;
    memcpy(returnedString, text.data(), copied);
    returnedString[copied] = '\0';
    return static_cast<DWORD>(copied);
}

BOOL WINAPI WriteProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR text)
{
    // Deleting a key (null text) or a section (null key) is not supported.
    if (appName == nullptr || keyName == nullptr || text == nullptr) return FALSE;
    if (!IsWritableProfileEntry(appName, keyName, text)) return FALSE;
    std::string folder = ProfileFolder();
    if (folder.empty() || !MakeFolders(folder)) return FALSE;
    std::string configured = ProfilePathIn(folder);
    ExclusiveLock lock(configured + ".lock", configured);
    if (!lock.Held()) return FALSE;
    // A profile that is a link is written through it, beside its target.
    std::string path = FinalPathOf(configured.c_str());
    ProfileBytes old(path);
    // A read-only profile stays as it is, as on Windows.
    if (old.Failed() || (old.Mode() & 0222) == 0) return FALSE;
    RemoveLeftovers(path);
    std::string_view oldText = old.Text();
    ProfileEdit edit = PlanProfileWrite(oldText, appName, keyName, text);
    return ReplaceFileWhole(path, old.Mode(),
                            {oldText.substr(0, edit.From), edit.Insert, oldText.substr(edit.To)},
                            true)
               ? TRUE
               : FALSE;
}
