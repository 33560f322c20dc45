// The launch without a heap to spare, through the layer's fault hooks: the
// first allocation fails.
#include <gtest/gtest.h>

#include <string>

#include "app/launch_options.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "platform/kernel/fault_injection.h"

namespace {

TEST(ParseLaunchOptionsWithoutHeap, LeavesTheImportPathNone)
{
    std::string tail = "list.txt";
    // Armed after the string is built and disarmed before the checks, so the fault covers the
    // parser alone.
    fault::FailNth(fault::Call::Malloc, 1);
    const LaunchOptionSet options = ParseLaunchOptions(tail.data());
    fault::Reset();
    EXPECT_EQ(options.ImportPath, nullptr);
}

class StartUpWithoutHeap : public testing::Test {
protected:
    // Runs after a failed check too, and puts back the globals that the launch sets, so that later
    // tests in the process don't inherit them.
    void TearDown() override
    {
        fault::Reset();
        DataFilePath[0] = '\0';
        AppInstance = nullptr;
    }
};

TEST_F(StartUpWithoutHeap, NamesTheBareDataFile)
{
    char tail[] = "";
    // The bare name is also what MakeDataFilePath gives for a null module path.
    fault::FailNth(fault::Call::Malloc, 1);
    PrepareLaunch(GetModuleHandleA(nullptr), tail);
    EXPECT_STREQ(DataFilePath, "TAGLINES.TAG");
    EXPECT_EQ(LaunchOptions.ImportPath, nullptr);
}

}  // namespace
