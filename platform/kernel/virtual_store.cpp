#include "platform/kernel/virtual_store.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/kernel/file_rules.h"
#include "platform/kernel/module.h"
#include "platform/kernel/user_folders.h"

namespace virtual_store {
namespace {

// The absolute path of `folder` with every link followed; empty when it
// cannot be found.
std::string RealFolder(const std::string &folder)
{
    char *real = realpath(folder.c_str(), nullptr);
    if (real == nullptr) return {};
    std::string path = real;
    free(real);
    return path;
}

// Never destroyed: the store's save at process exit runs after the static
// objects made during the run are gone, and asks for it then.
const std::string &ProgramFolder()
{
    static const std::string *const folder = new std::string([] {
        std::string executable = ModuleExecutablePath();
        return executable.empty() ? executable : RealFolder(FolderOf(executable.c_str()));
    }());
    return *folder;
}

// Where the per-user copy of `path` lies, when `path` names a file of the
// program's folder and the user may not write that folder.
std::optional<std::string> CopyPathOf(const char *path)
{
    const char *slash = strrchr(path, '/');
    const std::string name = slash != nullptr ? slash + 1 : path;
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    const std::string copies = CopyFolderOf(FolderOf(path));
    if (copies.empty()) return std::nullopt;
    return copies + "/" + name;
}

bool CopyBytes(int from, int to)
{
    char buffer[65536];
    for (;;) {
        ssize_t got = read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return got == 0;
        for (ssize_t done = 0; done < got;) {
            ssize_t put = write(to, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            done += put;
        }
    }
}

// Makes `copy` a copy of the regular file `original`, with its mode. The
// bytes go to a temporary file that takes the copy's name only when whole,
// so that a failed copy never hides the original.
bool MakeCopy(const char *original, const std::string &copy, mode_t mode)
{
    int from = open(original, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (from < 0) return false;
    std::string temporary = copy + ".~XXXXXX";
    int to = mkostemp(temporary.data(), O_CLOEXEC);
    bool copied = false;
    if (to >= 0) {
        copied = fchmod(to, mode) == 0 && CopyBytes(from, to) && fsync(to) == 0;
        copied = close(to) == 0 && copied;
        // Another process may have made the copy meanwhile; its copy stands.
        if (!copied ||
            renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, copy.c_str(), RENAME_NOREPLACE) != 0)
            unlink(temporary.c_str());
    }
    close(from);
    struct stat status;
    return lstat(copy.c_str(), &status) == 0;
}

// A save writes its new content beside the file it replaces, under the
// file's name and ".~" and six letters or digits: the layer's own saves and
// the program's alike.
constexpr size_t kTemporaryNameRoom = 8;

// Whether the system takes a path of `length` bytes, its terminating zero
// aside.
bool FitsSystemPath(size_t length) { return length < PATH_MAX; }

}  // namespace

bool IsSystemLocation(const std::string &folder)
{
    const auto isOrIsBelow = [&folder](const std::string &top) {
        return folder.compare(0, top.size(), top) == 0 &&
               (folder.size() == top.size() || folder[top.size()] == '/');
    };
    return isOrIsBelow("/usr") && !isOrIsBelow("/usr/local");
}

std::string CopyFolderOf(const std::string &folder)
{
    // Whether the user may write the program's folder is asked first: it is
    // the usual answer, and cheaper than resolving the folder's links.
    const std::string &program = ProgramFolder();
    if (program.empty() || (!IsSystemLocation(program) && access(program.c_str(), W_OK) == 0))
        return {};
    const std::string real = RealFolder(folder);
    if (real != program) return {};
    const std::string data = ProgramUserFolder("XDG_DATA_HOME", ".local/share");
    if (data.empty()) return {};
    return data + "/VirtualStore" + (real == "/" ? "" : real);
}

std::string PathFor(const char *path, Use use)
{
    std::optional<std::string> copy = CopyPathOf(path);
    if (!copy) return path;
    // A copy that could not be saved is not made, and the missing copy is
    // what every operation then finds.
    if (!FitsSystemPath(copy->size() + kTemporaryNameRoom)) return *copy;
    struct stat status;
    if (lstat(copy->c_str(), &status) == 0) return *copy;
    if (use == Use::Read) return path;
    // A read-only original is refused as it stands, and so is one that is no
    // regular file.
    const bool exists = stat(path, &status) == 0;
    if (exists && (!S_ISREG(status.st_mode) || IsReadOnly(status))) return path;
    if (!MakeFolders(FolderOf(copy->c_str()))) return path;
    if (use == Use::Modify && exists && !MakeCopy(path, *copy, status.st_mode & 0777)) return path;
    return *copy;
}

}  // namespace virtual_store
