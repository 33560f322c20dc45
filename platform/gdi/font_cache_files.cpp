/*
 * Builds cache paths, reads and replaces whole files, and takes comparable snapshots of a path's
 * state. An empty path, meaning no cache folder, passes through: reading gives empty text and
 * replacing returns at once.
 */
#include "platform/gdi/font_cache_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/kernel/user_folders.h"

namespace {

std::string CacheFolder()
{
    const std::string folder = UserFolder("XDG_CACHE_HOME", ".cache");
    return folder.empty() ? folder : folder + "/jestomat";
}

}  // namespace

std::string FontCacheFile(const char *name)
{
    const std::string folder = CacheFolder();
    return folder.empty() ? folder : folder + "/" + name;
}

std::string FileContents(const std::string &path)
{
    std::string text;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    struct stat info;
    if (fstat(fd, &info) == 0 && info.st_size > 0) {
        text.resize(static_cast<size_t>(info.st_size));
        size_t got = 0;
        while (got < text.size()) {
            const ssize_t read = ::read(fd, text.data() + got, text.size() - got);
            if (read <= 0) break;
            got += static_cast<size_t>(read);
        }
        // Cuts off the zero bytes that resize put in where reading ended early, as when the file
        // shrank after fstat.
        text.resize(got);
    }
    close(fd);
    return text;
}

void ReplaceFileContents(const std::string &path, const std::string &contents)
{
    if (path.empty() || !MakeFolders(CacheFolder())) return;
    // The process id keeps two processes from writing into the same partial file.
    const std::string partial = path + "." + std::to_string(getpid());
    FILE *written = std::fopen(partial.c_str(), "wb");
    if (written == nullptr) return;
    const bool whole = std::fwrite(contents.data(), 1, contents.size(), written) == contents.size();
    // Closing comes first so that the stream is closed even after a short write; it also flushes,
    // so a full disk may show only here.
    if (std::fclose(written) != 0 || !whole || std::rename(partial.c_str(), path.c_str()) != 0)
        unlink(partial.c_str());
}

PathState StateOf(const char *path)
{
    struct stat info;
    // Absent paths all give the same default state, so two of them compare equal.
    if (stat(path, &info) != 0) return {};
    return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}
