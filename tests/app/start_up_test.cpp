/*
 * Runs PrepareLaunch on a writable command tail and checks the process-wide state it settles: the
 * instance handle, the data file path beside the executable, and the import options. The fixture
 * clears that state afterwards.
 */
#include "app/start_up.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/program_state.h"
#include "tests/support/executable_path.h"

namespace {

class StartUp : public testing::Test {
protected:
    void TearDown() override
    {
        // The path is heap memory, so it is freed before the next line overwrites the pointer to
        // it.
        free(LaunchOptions.ImportPath);
        LaunchOptions = {nullptr, 0};
        DataFilePath[0] = '\0';
        AppInstance = nullptr;
    }
};

TEST_F(StartUp, SettlesInstanceDataFileAndOptions)
{
    char tail[] = "list.txt CREATE";
    PrepareLaunch(GetModuleHandleA(nullptr), tail);

    EXPECT_EQ(AppInstance, GetModuleHandleA(nullptr));
    const std::filesystem::path executable = ExecutablePath();
    EXPECT_EQ(std::string(DataFilePath), (executable.parent_path() / "TAGLINES.TAG").string());
    ASSERT_NE(LaunchOptions.ImportPath, nullptr);
    EXPECT_STREQ(LaunchOptions.ImportPath, "list.txt");
    EXPECT_EQ(LaunchOptions.CreateDataFile, 1);
}

}  // namespace
