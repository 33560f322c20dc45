// A file that holds the current input, for fuzz targets whose parser reads
// a file.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

// One temporary file per process, rewritten with each input and removed at
// exit. Its name may hold one folder ("fuzz_profile/win.ini"), made beside
// it.
class FuzzInputFile {
public:
    explicit FuzzInputFile(const std::string &name)
    {
        char pattern[] = "/tmp/jestomat-fuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr) abort();
        folder_ = pattern;
        path_ = folder_ + "/" + name;
        size_t slash = name.find('/');
        if (slash != std::string::npos) {
            subfolder_ = folder_ + "/" + name.substr(0, slash);
            if (mkdir(subfolder_.c_str(), 0700) != 0) abort();
        }
    }
    ~FuzzInputFile()
    {
        unlink(path_.c_str());
        if (!subfolder_.empty()) rmdir(subfolder_.c_str());
        rmdir(folder_.c_str());
    }
    FuzzInputFile(const FuzzInputFile &) = delete;
    FuzzInputFile &operator=(const FuzzInputFile &) = delete;

    // The temporary folder that holds the file (and its folder, if any).
    const std::string &Folder() const { return folder_; }

    // Replaces the file's content with the bytes and returns its path.
    const char *Hold(const uint8_t *data, size_t size) const
    {
        int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) abort();
        for (size_t done = 0; done < size;) {
            ssize_t written = write(fd, data + done, size - done);
            if (written <= 0) abort();
            done += static_cast<size_t>(written);
        }
        close(fd);
        return path_.c_str();
    }

private:
    std::string folder_;
    std::string subfolder_;  // empty when the file lies in folder_ itself
    std::string path_;
};
