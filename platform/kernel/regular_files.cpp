/*
 * Checks a file's type both by name and on the opened descriptor, since the name may come to mean
 * another file in between. Replacement fills a temporary file first. The rename then switches it
 * in at one step, so the path holds either the old content or the new.
 */
#include "platform/kernel/regular_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/kernel/file_rules.h"

int OpenRegularFile(const char *path, int flags, mode_t mode, struct stat *status, bool *existed)
{
    const bool there = stat(path, status) == 0;
    if (existed != nullptr) *existed = there;
    if (there && !S_ISREG(status->st_mode)) {
        errno = EACCES;
        return -1;
    }
    const int fd = open(path, flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
    if (fd < 0) return -1;
    const bool stated = fstat(fd, status) == 0;
    if (!stated || !S_ISREG(status->st_mode)) {
        // Taken before close, which may change errno.
        const int error = stated ? EACCES : errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

namespace {

bool WriteAll(int fd, std::string_view bytes)
{
    // write may take only part: after 3 of 10 bytes, the next call gets the other 7.
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

bool ReplaceFileWhole(const std::string &path, mode_t mode,
                      std::initializer_list<std::string_view> pieces, bool durable)
{
    std::string temporary = path + std::string(kReplacementMark) + "XXXXXX";
    // mkostemp creates with O_EXCL: a name that is taken, by a file or by a
    // link planted there, is never opened.
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // Unlike a mode given at creation, this one is not cut by the umask.
    bool written = fchmod(fd, mode) == 0;
    for (std::string_view piece : pieces) written = written && WriteAll(fd, piece);
    written = written && (!durable || fsync(fd) == 0);
    // close stands first so that it runs even after a failed write.
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    if (durable) {
        // Make the rename itself durable.
        int folderFd = open(FolderOf(path.c_str()).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // The rename is done by now, so a failure here leaves the result true.
        if (folderFd >= 0) {
            fsync(folderFd);
            close(folderFd);
        }
    }
    return true;
}
