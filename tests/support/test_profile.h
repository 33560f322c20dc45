// The profile that a test of the delay setting reads and writes, without a
// "Jestomat" section at first: on Linux a win.ini of its own in a temporary
// folder, on Windows the real WIN.INI, from which the sections the test
// touched are removed again when it ends.
#pragma once

#include <optional>
#include <set>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>

#include "tests/platform/kernel/temporary_profile.h"
#endif

class TestProfile {
public:
    TestProfile()
    {
#ifdef _WIN32
        WriteProfileStringA("Jestomat", nullptr, nullptr);
#endif
        ForgetWrites();
    }
    ~TestProfile()
    {
#ifdef _WIN32
        sections_.insert("Jestomat");
        for (const std::string &section : sections_)
            WriteProfileStringA(section.c_str(), nullptr, nullptr);
#endif
    }
    TestProfile(const TestProfile &) = delete;
    TestProfile &operator=(const TestProfile &) = delete;

    // Puts one entry into the profile, before the code under test runs.
    void Set(const std::string &section, const std::string &key, const std::string &value)
    {
#ifdef _WIN32
        sections_.insert(section);
        WriteProfileStringA(section.c_str(), key.c_str(), value.c_str());
#else
        profile_.SetContent("[" + section + "]\n" + key + "=" + value + "\n");
#endif
        ForgetWrites();
    }

    // Whether the profile file was written since the profile was made or
    // set, or since the last call.
    bool WrittenSinceLastAsked()
    {
        const bool written = Version() != version_;
        ForgetWrites();
        return written;
    }

private:
#ifdef _WIN32
    // Every write gives the file a new last-write time, and the file is given
    // one from long ago before the code under test runs.
    using FileVersion = std::optional<ULONGLONG>;

    static std::string WinIniPath()
    {
        char folder[MAX_PATH];
        const UINT length = GetWindowsDirectoryA(folder, sizeof folder);
        return std::string(folder, length < sizeof folder ? length : 0) + "\\win.ini";
    }

    static FileVersion Version()
    {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExA(WinIniPath().c_str(), GetFileExInfoStandard, &data))
            return std::nullopt;
        return (ULONGLONG{data.ftLastWriteTime.dwHighDateTime} << 32) |
               data.ftLastWriteTime.dwLowDateTime;
    }

    void ForgetWrites()
    {
        HANDLE file = CreateFileA(WinIniPath().c_str(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            const FILETIME longAgo = {0, 0x01A00000};
            SetFileTime(file, nullptr, nullptr, &longAgo);
            CloseHandle(file);
        }
        version_ = Version();
    }

    std::set<std::string> sections_;
#else
    // Every write replaces the file, so it comes back with another identity.
    using FileVersion = std::optional<ino_t>;

    FileVersion Version() const
    {
        struct stat info;
        if (stat(profile_.ProfilePath().c_str(), &info) != 0) return std::nullopt;
        return info.st_ino;
    }

    void ForgetWrites() { version_ = Version(); }

    TemporaryProfile profile_;
#endif
    FileVersion version_;
};
