// The running executable as a module: its instance handle and its path.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/kernel/api.h"
#include "platform/kernel/file_rules.h"
#include "platform/kernel/module.h"

// Stands for the executable; its address is the instance handle.
static struct HINSTANCE__ executableModule;

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName)
{
    if (moduleName != nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return &executableModule;
}

std::string ModuleExecutablePath()
{
    std::string path(256, '\0');
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) return std::string();
        if (static_cast<size_t>(length) < path.size()) {
            path.resize(static_cast<size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string ModuleName()
{
    const std::string path = ModuleExecutablePath();
    std::string name = path.substr(path.find_last_of('/') + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size)
{
    if (module != nullptr && module != &executableModule) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    std::string path = ModuleExecutablePath();
    if (path.empty()) {
        SetLastError(FileErrorOf(errno, nullptr));
        return 0;
    }
    if (size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // Too small a buffer gets as much as fits with the terminating zero, and
    // the result is the buffer's size, as on Windows.
    if (path.size() >= size) {
        std::memcpy(fileName, path.data(), size - 1);
        fileName[size - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(fileName, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}
