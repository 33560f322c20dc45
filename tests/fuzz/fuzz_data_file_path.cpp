// MakeDataFilePath on any module path: the result fits its buffer and is
// empty or "TAGLINES.TAG" after the path's own drive and folder.
#include <cstdint>
#include <cstring>
#include <string>

#include "app/launch_options.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

const std::string kFileName = "TAGLINES.TAG";

void CheckDataFilePath(const char *modulePath)
{
    char path[DataFilePathSize + 16];
    memset(path, '#', sizeof path);
    MakeDataFilePath(modulePath, path);
    // Nothing is written past the buffer.
    for (size_t i = DataFilePathSize; i < sizeof path; ++i) FUZZ_CHECK(path[i] == '#');
    size_t length = strnlen(path, DataFilePathSize);
    FUZZ_CHECK(length < DataFilePathSize);
    if (length == 0) return;

    std::string result = path;
    FUZZ_CHECK(result.size() >= kFileName.size());
    FUZZ_CHECK(result.compare(result.size() - kFileName.size(), kFileName.size(), kFileName) == 0);
    // What precedes the name is the start of the module path, its folder
    // ending in a separator (one is added to a folder cut short), or a drive.
    std::string folder = result.substr(0, result.size() - kFileName.size());
    if (folder.empty()) return;
    std::string module = modulePath != nullptr ? modulePath : "";
    char last = folder.back();
    FUZZ_CHECK(last == '\\' || last == '/' || last == ':');
    bool isStart = module.compare(0, folder.size(), folder) == 0;
    bool isCutStart =
        last == '\\' && module.compare(0, folder.size() - 1, folder, 0, folder.size() - 1) == 0;
    FUZZ_CHECK(isStart || isCutStart);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A module path is a zero-terminated string: it ends at the first zero byte.
    std::string modulePath(reinterpret_cast<const char *>(data), size);
    CheckDataFilePath(modulePath.c_str());
    if (size == 0) CheckDataFilePath(nullptr);
    return 0;
}
