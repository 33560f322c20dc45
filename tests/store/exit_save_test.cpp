// The process-wide store writes itself back when the process exits. Each case
// runs in a forked child that ends with exit(), as the program does after
// WinMain returns, so that the child's exit processing runs the teardown.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/store/store_fixture.h"

namespace {

class ExitSave : public StoreTest {
protected:
    // Runs `run` in a child process that then exits with exit(0), and waits
    // for the child to end.
    template <typename Run>
    void InChildThatExits(Run run)
    {
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            run();
            std::exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
};

const std::string Collection = "first\0second\0"s;

TEST_F(ExitSave, ModifiedStoreIsWrittenToTheDataFile)
{
    folder.Write("TAGLINES.TAG", DataFileImage(2, Collection));
    InChildThatExits([] {
        if (!Taglines.LoadDataFile(DataFilePath)) std::_Exit(1);
        if (!Taglines.AddTagline("third")) std::_Exit(2);
    });
    EXPECT_EQ(TempFolder::Read(DataFilePath), DataFileImage(3, Collection + "third\0"s));
}

TEST_F(ExitSave, UnmodifiedStoreWritesNothing)
{
    folder.Write("TAGLINES.TAG", DataFileImage(2, Collection));
    InChildThatExits([] {
        if (!Taglines.LoadDataFile(DataFilePath)) std::_Exit(1);
        // Were the store saved at exit, the file would come back.
        if (unlink(DataFilePath) != 0) std::_Exit(2);
    });
    EXPECT_FALSE(std::filesystem::exists(DataFilePath));
}

}  // namespace
