// The peak memory of ImportText on a 64 MiB file of short lines, measured in
// a process of its own: the kernel's peak resident set (VmHWM) is reset just
// before the import, and the resident set at that moment is the baseline.
// The target is at most twice the file's size plus 1 MiB.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/bench_files.h"
#include "store/tagline_store.h"

namespace {

// A "Vm...:  N kB" field of /proc/self/status, in bytes; -1 when missing.
long long StatusField(const char *name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, strlen(name), name) == 0 && line[strlen(name)] == ':')
            return std::stoll(line.substr(strlen(name) + 1)) * 1024;
    }
    return -1;
}

bool ResetPeakResidentSet()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

}  // namespace

int main()
{
    std::string path = WriteShortLinesFile(kTextFileSize);
    if (!ResetPeakResidentSet()) {
        fprintf(stderr, "cannot reset the peak resident set through /proc/self/clear_refs\n");
        return 2;
    }
    long long baseline = StatusField("VmRSS");
    TaglineStore store;
    if (!store.ImportText(path.c_str())) {
        fprintf(stderr, "the import failed\n");
        return 2;
    }
    long long peak = StatusField("VmHWM") - baseline;

    const double kMiB = 1 << 20;
    const long long limit = 2 * static_cast<long long>(kTextFileSize) + (1 << 20);
    bool met = peak <= limit;
    printf(
        "Peak memory of ImportText on a %.0f MiB file: %.1f MiB, %.3f times the file's size"
        " (target at most %.0f MiB, twice the file plus 1 MiB)  %s\n",
        kTextFileSize / kMiB, peak / kMiB, peak / static_cast<double>(kTextFileSize), limit / kMiB,
        met ? "met" : "NOT MET");
    return met ? 0 : 1;
}
