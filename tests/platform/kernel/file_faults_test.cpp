// The fault hooks of reads and writes: a transfer cut short or failed.
#include "platform/kernel/fault_injection.h"
#include "tests/platform/kernel/files_fixture.h"

namespace {

class FileFaults : public Files {
protected:
    // Disarms the hooks even when an assertion ends the test early, so that no armed fault reaches
    // the next test.
    void TearDown() override { fault::Reset(); }
};

TEST_F(FileFaults, CutOrFailOneTransfer)
{
    std::string path = Make(Entry::File, "f", "abcdef");
    HANDLE file = Open(path, kReadWrite, 0, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[8] = {};
    DWORD got = 0;
    // The next read asks for 6 bytes and gets 2, yet succeeds. The failed read after it must not
    // move the position, so the third one continues at offset 2 and returns "cdef".
    fault::ShortenNth(fault::Call::ReadFile, 1, 2);
    EXPECT_TRUE(ReadFile(file, buffer, 6, &got, nullptr));
    EXPECT_EQ(std::string(buffer, got), "ab");
    fault::FailNth(fault::Call::ReadFile, 1);
    EXPECT_FALSE(ReadFile(file, buffer, 4, &got, nullptr));
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_READ_FAULT));
    EXPECT_TRUE(ReadFile(file, buffer, 4, &got, nullptr)) << "only the armed call fails";
    EXPECT_EQ(std::string(buffer, got), "cdef");

    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    // Only "123" of the six bytes reaches the file, and the failed write adds nothing, so the old
    // "def" stays behind it.
    fault::ShortenNth(fault::Call::WriteFile, 1, 3);
    EXPECT_TRUE(WriteFile(file, "123456", 6, &got, nullptr));
    EXPECT_EQ(got, 3u);
    fault::FailNth(fault::Call::WriteFile, 1);
    EXPECT_FALSE(WriteFile(file, "789", 3, &got, nullptr));
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_FAULT));
    CloseHandle(file);
    EXPECT_EQ(TempFolder::Read(path), "123def");
}

}  // namespace
