// The running executable: its instance handle and its real path.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32.h"
#include "tests/support/executable_path.h"

namespace {

TEST(ModuleFileName, IsTheRealPathOfTheExecutable)
{
    char buffer[4096];
    std::string expected = ExecutablePath().string();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), expected.size());
    EXPECT_EQ(std::string(buffer), expected);
    EXPECT_EQ(GetModuleFileNameA(GetModuleHandleA(nullptr), buffer, sizeof buffer),
              expected.size());
}

// The path is cut to the buffer: current Windows and our layer end it with a
// zero in the buffer's last byte, Windows XP and Wine put the path's next
// character there and no zero.
TEST(ModuleFileName, TooSmallABufferGetsWhatFits)
{
    std::string expected = ExecutablePath().string();
    ASSERT_GT(expected.size(), 5u);
    for (DWORD size : {DWORD{1}, DWORD{5}, static_cast<DWORD>(expected.size())}) {
        char buffer[4096];
        std::memset(buffer, 'x', sizeof buffer);
        SetLastError(NO_ERROR);
        EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, size), size);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        EXPECT_EQ(std::string(buffer, size - 1), expected.substr(0, size - 1));
        EXPECT_TRUE(buffer[size - 1] == '\0' || buffer[size - 1] == expected[size - 1]);
        EXPECT_EQ(buffer[size], 'x') << "nothing past the buffer";
    }
}

TEST(ModuleHandle, NamesTheExecutableOnly)
{
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(GetModuleHandleA(nullptr), GetModuleHandleA(nullptr));
    EXPECT_EQ(GetModuleHandleA("other.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

}  // namespace
