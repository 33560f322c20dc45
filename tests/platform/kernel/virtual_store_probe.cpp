// Acts on a file of its own folder as the program does on its data file, and
// prints the outcome, so that the tests of the per-user copies can run it as
// a user who may not write that folder. The file is named by its name alone:
//     read NAME | size NAME | delete NAME | write NAME TEXT | append NAME TEXT
//     move FROM TO | save NAME TAGLINE (load the data file, add, save)
// A failed call prints "error" and its error code.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win32.h"
#include "store/tagline_store.h"

namespace {

std::string InOwnFolder(const char *name)
{
    char module[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, module, sizeof module);
    std::string path(module, length);
    return path.substr(0, path.find_last_of('/') + 1) + name;
}

int Failed()
{
    std::printf("error %u", static_cast<unsigned>(GetLastError()));
    return 0;
}

int Read(const std::string &path, bool sizeOnly)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Failed();
    if (sizeOnly) {
        std::printf("%u", static_cast<unsigned>(GetFileSize(file, nullptr)));
    } else {
        char buffer[4096];
        DWORD got = 0;
        ReadFile(file, buffer, sizeof buffer, &got, nullptr);
        std::fwrite(buffer, 1, got, stdout);
    }
    CloseHandle(file);
    return 0;
}

int Write(const std::string &path, const char *text, DWORD disposition)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Failed();
    SetFilePointer(file, 0, nullptr, FILE_END);
    DWORD written = 0;
    const bool wrote =
        WriteFile(file, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
    CloseHandle(file);
    if (!wrote) return Failed();
    std::printf("ok");
    return 0;
}

int Save(const std::string &path, const char *tagline)
{
    TaglineStore store;
    if (!store.LoadDataFile(path.c_str())) {
        std::printf("load failed");
        return 0;
    }
    store.AddTagline(tagline);
    std::printf(store.SaveDataFile(path.c_str()) ? "ok" : "save failed");
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) return 2;
    const std::string op = argv[1];
    const std::string path = InOwnFolder(argv[2]);
    if (op == "read" || op == "size") return Read(path, op == "size");
    if (op == "delete") return DeleteFileA(path.c_str()) ? std::printf("ok"), 0 : Failed();
    if (argc < 4) return 2;
    if (op == "write") return Write(path, argv[3], CREATE_ALWAYS);
    if (op == "append") return Write(path, argv[3], OPEN_EXISTING);
    if (op == "move") {
        const std::string to = InOwnFolder(argv[3]);
        return MoveFileExA(path.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) ? std::printf("ok"),
               0                                                                : Failed();
    }
    if (op == "save") return Save(path, argv[3]);
    return 2;
}
