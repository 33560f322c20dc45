// LoadDataFile of the largest file it accepts, beside one plain read of the
// same file as the baseline.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "store/tagline_store.h"

namespace {

// Times LoadDataFile against a bare open, read and close of the same file. The path is a local
// static, so the first benchmark to ask writes the file, before its timed loop, and a later one
// reuses it.
const std::string &LargestDataFilePath()
{
    static const std::string path = WriteLargestDataFile();
    return path;
}

void BM_ReadOfTheDataFile(benchmark::State &state)
{
    const std::string &path = LargestDataFilePath();
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        state.SkipWithError("no data file");
        return;
    }
    // Allocated once outside the loop, so the baseline pays only for the file calls.
    std::vector<char> buffer(static_cast<size_t>(info.st_size));
    for (auto _ : state) {
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ssize_t read = ::read(fd, buffer.data(), buffer.size());
        close(fd);
        // A failed open is caught here too: read on descriptor -1 returns -1, which differs from
        // the size.
        if (read != static_cast<ssize_t>(buffer.size())) state.SkipWithError("short read");
        benchmark::ClobberMemory();
    }
}

void BM_LoadDataFile(benchmark::State &state)
{
    const std::string &path = LargestDataFilePath();
    for (auto _ : state) {
        // A new store each time, so its construction and destruction are timed along with the
        // load.
        TaglineStore store;
        if (!store.LoadDataFile(path.c_str())) state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(store.TextArea);
    }
}

}  // namespace

BENCHMARK(BM_ReadOfTheDataFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadDataFile)->Unit(benchmark::kMicrosecond);
