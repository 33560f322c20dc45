// A FIFO, a device or a folder where the program expects one of its files is
// refused at once, as a missing file would be, in every role such a file
// has: the text file or data file read at start, the data file and its
// temporary file written by a save, and the profile read and written.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/kernel/files_fixture.h"
#include "tests/platform/kernel/temporary_profile.h"
#include "tests/support/case_name.h"

namespace {

enum class Kind { Fifo, LinkToFifo, Device, Folder };

// Puts an entry of `kind` at `path`.
void MakeSpecial(Kind kind, const std::string &path)
{
    switch (kind) {
    case Kind::Fifo:
        ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
        break;
    case Kind::LinkToFifo:
        ASSERT_EQ(mkfifo((path + ".fifo").c_str(), 0666), 0);
        std::filesystem::create_symlink(path + ".fifo", path);
        break;
    case Kind::Device:
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    case Kind::Folder:
        std::filesystem::create_directory(path);
        break;
    }
}

// What a role does with its file; true when the file was refused the way
// the role's caller expects.
using Refused = std::function<bool(const std::string &path)>;

bool OpenRefused(const std::string &path, DWORD access, DWORD disposition)
{
    HANDLE file = CreateFileA(path.c_str(), access, 0, nullptr, disposition, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    return GetLastError() == ERROR_ACCESS_DENIED;
}

struct Role {
    const char *name;
    bool isProfile;  // the entry is made at the profile's place, not at "f"
    Refused refused;
};

const std::vector<Role> &Roles()
{
    static const std::vector<Role> roles = {
        {"Read", false,
         [](const std::string &path) { return OpenRefused(path, GENERIC_READ, OPEN_EXISTING); }},
        {"WriteExisting", false,
         [](const std::string &path) { return OpenRefused(path, GENERIC_WRITE, OPEN_EXISTING); }},
        {"CreateAlways", false,
         [](const std::string &path) { return OpenRefused(path, GENERIC_WRITE, CREATE_ALWAYS); }},
        {"ProfileRead", true,
         [](const std::string &) {
             char value[6];
             GetProfileStringA("Jestomat", "Delay", "Error", value, sizeof value);
             return std::string(value) == "Error";
         }},
        {"ProfileWrite", true,
         [](const std::string &) { return !WriteProfileStringA("Jestomat", "Delay", "5"); }},
    };
    return roles;
}

struct SpecialCase {
    std::string name;
    Kind kind;
    size_t role;
};

void PrintTo(const SpecialCase &c, std::ostream *out) { *out << c.name; }

std::vector<SpecialCase> AllCases()
{
    const std::pair<const char *, Kind> kinds[] = {{"Fifo", Kind::Fifo},
                                                   {"LinkToFifo", Kind::LinkToFifo},
                                                   {"Device", Kind::Device},
                                                   {"Folder", Kind::Folder}};
    std::vector<SpecialCase> cases;
    for (const auto &[kindName, kind] : kinds)
        for (size_t role = 0; role < Roles().size(); ++role)
            cases.push_back({std::string(kindName) + Roles()[role].name, kind, role});
    return cases;
}

class SpecialFiles : public Files, public testing::WithParamInterface<SpecialCase> {};

// The role runs in a child process that an alarm ends should it block, so
// that a blocking open fails the test instead of hanging the suite.
TEST_P(SpecialFiles, AreRefusedWithoutBlocking)
{
    const SpecialCase &c = GetParam();
    const Role &role = Roles()[c.role];
    TemporaryProfile profile;
    std::string path = role.isProfile ? profile.ProfilePath() : folder.File("f");
    if (role.isProfile) std::filesystem::create_directories(profile.ProgramFolder());
    MakeSpecial(c.kind, path);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(5);
        _exit(role.refused(path) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "blocked until the alarm";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "not refused as a missing file";
    struct stat after;
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    EXPECT_EQ(S_ISLNK(after.st_mode), c.kind == Kind::LinkToFifo || c.kind == Kind::Device)
        << "the entry stays as it was";
}

INSTANTIATE_TEST_SUITE_P(Cases, SpecialFiles, testing::ValuesIn(AllCases()), CaseName());

}  // namespace
