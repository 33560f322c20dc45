// Where the user's own folders lie: an XDG variable or HOME counts only when
// it is an absolute path; otherwise the password database's home is taken,
// and with none at all nothing is kept.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel/user_folders.h"
#include "platform/win32.h"
#include "tests/platform/kernel/temporary_profile.h"
#include "tests/support/temp_folder.h"

namespace {

// The home folder that the password database gives the test's user.
std::string DatabaseHome()
{
    const passwd *user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

struct FolderCase {
    const char *name;
    const char *configHome;  // XDG_CONFIG_HOME; null: unset
    const char *home;        // HOME; null: unset
    std::string expected;
};

TEST(UserFolder, TakesOnlyAbsolutePathsAndFallsBackToThePasswordDatabase)
{
    if (DatabaseHome().empty() || DatabaseHome()[0] != '/')
        GTEST_SKIP() << "the user has no home in the database";
    const std::string database = DatabaseHome() + "/.config";
    const std::vector<FolderCase> cases = {
        {"AbsoluteVariable", "/elsewhere/config", "/home/someone", "/elsewhere/config"},
        {"RelativeVariable", "config", "/home/someone", "/home/someone/.config"},
        {"EmptyVariable", "", "/home/someone", "/home/someone/.config"},
        {"UnsetVariable", nullptr, "/home/someone", "/home/someone/.config"},
        {"RelativeHome", nullptr, "rel/home", database},
        {"DotHome", nullptr, ".", database},
        {"EmptyHome", nullptr, "", database},
        {"UnsetHome", nullptr, nullptr, database},
    };
    for (const FolderCase &c : cases) {
        ScopedEnvironment config("XDG_CONFIG_HOME", c.configHome);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(UserFolder("XDG_CONFIG_HOME", ".config"), c.expected) << c.name;
    }
}

// A user whom the password database does not know, with a relative HOME,
// has no folder of its own: the profile is neither read from nor written
// to the folder the program was started in.
TEST(UserFolder, NoneWithoutAnAbsoluteHomeAndTheProfileIsNotWritten)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to become a user the database does not know";
    TempFolder started;
    // Where a relative HOME would lead, the user could write.
    std::filesystem::permissions(started.Path(), std::filesystem::perms::all);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kUnknown = 54321;
        if (getpwuid(kUnknown) != nullptr || chdir(started.Path().c_str()) != 0 ||
            setresgid(kUnknown, kUnknown, kUnknown) != 0 ||
            setresuid(kUnknown, kUnknown, kUnknown) != 0)
            _exit(3);
        setenv("HOME", "rel/home", 1);
        unsetenv("XDG_CONFIG_HOME");
        if (!UserFolder("XDG_CONFIG_HOME", ".config").empty()) _exit(4);
        _exit(WriteProfileStringA("Jestomat", "Delay", "5") ? 5 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(TempFolder::NamesIn(started.Path()).empty());
}

}  // namespace
