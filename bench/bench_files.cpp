/*
 * Writes the benchmarks' input files into one temporary folder, made at the first request and
 * removed at normal process exit. Contents come from fixed arithmetic, so runs are comparable. Any
 * failure to create or write a file aborts the process.
 */
#include "bench/bench_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A folder of the process's own under the temporary directory.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "jestomat-bench-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so the path is taken from it only
        // afterwards.
        if (mkdtemp(pattern.data()) == nullptr) abort();
        path_ = pattern;
    }
    ~BenchFolder()
    {
        // The overload with an error code does not report failures by throwing, which in a
        // destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const char *name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

const BenchFolder &Folder()
{
    static BenchFolder folder;
    return folder;
}

// A new, empty file in the folder, open for writing.
int CreateBenchFile(const std::string &path)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) abort();
    return fd;
}

void WriteBytes(int fd, const std::string &bytes)
{
    if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) abort();
}

}  // namespace

std::string WriteShortLinesFile(size_t size)
{
    std::string path = Folder().File("short-lines.txt");
    int fd = CreateBenchFile(path);
    // Written a chunk at a time, so that the writer's memory stays small
    // beside the file: the import's peak memory is measured after this.
    const size_t kChunkSize = size_t{1} << 20;
    std::string chunk;
    uint32_t state = 1;
    for (size_t written = 0; written < size;) {
        chunk.clear();
        while (chunk.size() < kChunkSize) {
            state = state * 1103515245u + 12345u;
            // The first state is 1103527590; its upper half, 16838, leaves 2 modulo 61, so the
            // first line has 12 characters.
            size_t length = 10 + (state >> 16) % 61;
            for (size_t i = 0; i < length; ++i)
                chunk += static_cast<char>('a' + (i * 7 + length) % 26);
            chunk += "\r\n";
        }
        // The last chunk is cut to the exact size, so the file may end inside a line.
        if (chunk.size() > size - written) chunk.resize(size - written);
        WriteBytes(fd, chunk);
        written += chunk.size();
    }
    close(fd);
    return path;
}

std::string WriteLargestDataFile()
{
    const uint32_t kCount = 10000;
    const size_t kLength = 80;
    // The explicit length keeps the zero byte, at which a plain C string would end.
    std::string file("JESTOMAT DATA FILE\x1A\0", 20);
    // Low byte first: 10000 is stored as 10 27 00 00 in hexadecimal.
    for (int shift = 0; shift < 32; shift += 8) file += static_cast<char>((kCount >> shift) & 0xFF);
    for (uint32_t i = 0; i < kCount; ++i) {
        file += std::string(kLength, static_cast<char>('a' + i % 26));
        file += '\0';
    }
    std::string path = Folder().File("TAGLINES.TAG");
    int fd = CreateBenchFile(path);
    WriteBytes(fd, file);
    close(fd);
    return path;
}
