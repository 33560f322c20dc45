// Share mode 0 keeps another process out of a file, as another handle in the
// same process, and only while the file is held.
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/kernel/files_fixture.h"

namespace {

// Runs an open of `path` in a child process; returns the child's error code.
DWORD OpenInChild(const std::string &path, DWORD access, DWORD disposition)
{
    pid_t child = fork();
    if (child == 0) {
        HANDLE file = Open(path, access, 0, disposition);
        _exit(file == INVALID_HANDLE_VALUE ? static_cast<int>(GetLastError()) : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status)) : 255;
}

TEST_F(Files, ExclusiveOpenRefusesAnotherProcess)
{
    std::string path = Make(Entry::File, "f");
    HANDLE held = Open(path, GENERIC_READ, 0, OPEN_EXISTING);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(OpenInChild(path, GENERIC_READ, OPEN_EXISTING),
              static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    // CREATE_ALWAYS must not empty the file before it knows the file is free.
    EXPECT_EQ(OpenInChild(path, GENERIC_WRITE, CREATE_ALWAYS),
              static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(TempFolder::Read(path), "old");
    CloseHandle(held);
    EXPECT_EQ(OpenInChild(path, GENERIC_READ, OPEN_EXISTING), static_cast<DWORD>(NO_ERROR));
}

}  // namespace
