// The full path of the running test program, learnt apart from the
// functions under test.
#pragma once

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

inline std::filesystem::path ExecutablePath()
{
#ifdef _WIN32
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(nullptr, path, sizeof path / sizeof path[0]);
    return std::filesystem::path(std::wstring(path, length));
#else
    return std::filesystem::read_symlink("/proc/self/exe");
#endif
}
