// The layer keeps working during exit processing, after main has returned,
// where the program's global store saves its data file from its destructor.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/win32.h"
#include "tests/support/temp_folder.h"

namespace {

// Constructed before main, so destroyed after every static object first
// used later on, as the layer's tables are.
struct LateUser {
    const char *path = nullptr;  // set in the child that is to exit

    ~LateUser()
    {
        if (path == nullptr) return;
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4);
        char *bytes = static_cast<char *>(GlobalLock(block));
        bool memoryWorks = bytes != nullptr && GlobalHandle(bytes) == block &&
                           !GlobalUnlock(block) && GlobalReAlloc(block, 8, 0) == block &&
                           GlobalFree(block) == nullptr;
        HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        bool fileWorks = file != INVALID_HANDLE_VALUE &&
                         WriteFile(file, "saved", 5, &written, nullptr) && written == 5 &&
                         CloseHandle(file);
        _exit(memoryWorks && fileWorks ? 0 : 1);
    }
} lateUser;

TEST(ExitProcessing, FilesAndGlobalMemoryStillWork)
{
    TempFolder folder;
    std::string path = folder.File("data");
    // Use the tables before exit, so that they exist when it begins.
    GlobalFree(GlobalAlloc(GMEM_MOVEABLE, 1));
    CloseHandle(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));

    pid_t child = fork();
    if (child == 0) {
        lateUser.path = path.c_str();
        std::exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(TempFolder::Read(path), "saved");
}

}  // namespace
