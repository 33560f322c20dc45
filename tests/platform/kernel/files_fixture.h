// A folder of the test's own in which to make files, read-only files and
// folders, and the opens of the file tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/win32.h"
#include "tests/support/temp_folder.h"

inline constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;

inline HANDLE Open(const std::string &path, DWORD access, DWORD shareMode, DWORD disposition)
{
    return CreateFileA(path.c_str(), access, shareMode, nullptr, disposition, 0, nullptr);
}

// What lies at a test's path before the call.
enum class Entry { None, File, ReadOnlyFile, Folder };

class Files : public testing::Test {
protected:
    std::string Make(Entry entry, const std::string &name, const std::string &bytes = "old")
    {
        std::string path = folder.File(name);
        switch (entry) {
        case Entry::None:
            break;
        case Entry::File:
            folder.Write(name, bytes);
            break;
        case Entry::ReadOnlyFile:
            folder.Write(name, bytes);
            // No write permission on Linux, the read-only attribute on Windows.
            std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);
            break;
        case Entry::Folder:
            std::filesystem::create_directory(path);
            break;
        }
        return path;
    }

    TempFolder folder;
};
