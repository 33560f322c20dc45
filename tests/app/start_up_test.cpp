#include "app/start_up.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/launch_options.h"
#include "platform/kernel/fault_injection.h"

namespace {

class StartUp : public testing::Test {
protected:
    void TearDown() override
    {
        fault::Reset();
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
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(std::string(DataFilePath), (executable.parent_path() / "TAGLINES.TAG").string());
    ASSERT_NE(LaunchOptions.ImportPath, nullptr);
    EXPECT_STREQ(LaunchOptions.ImportPath, "list.txt");
    EXPECT_EQ(LaunchOptions.CreateDataFile, 1);
}

TEST_F(StartUp, WithoutRoomForTheModulePathNamesTheBareDataFile)
{
    char tail[] = "";
    fault::FailNth(fault::Call::Malloc, 1);
    PrepareLaunch(GetModuleHandleA(nullptr), tail);
    EXPECT_STREQ(DataFilePath, "TAGLINES.TAG");
    EXPECT_EQ(LaunchOptions.ImportPath, nullptr);
}

}  // namespace
