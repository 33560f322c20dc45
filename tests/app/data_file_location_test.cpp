// Where a copy of the launch probe, placed in folders of chosen lengths, puts
// its data file: beside itself while the path fits in DataFilePath, nowhere
// once it would not, nor when its own path is too long to be known whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/launch_options.h"
#include "platform/win32.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/case_name.h"

namespace {

// The probe's file name: one letter, so that its folder can be long.
const std::string ProbeName = std::string("p") + LAUNCH_PROBE_SUFFIX;

// The probe copied into a folder below `base` whose path has `folderLength`
// characters.
std::filesystem::path PlaceProbe(const std::filesystem::path &base, size_t folderLength)
{
    std::filesystem::path folder = base;
    // Components of 1 to 200 characters, each after a separator, that share
    // the characters out evenly.
    const size_t extra = folderLength - base.string().size();
    const size_t components = (extra + 200) / 201;
    for (size_t i = 0; i < components; ++i)
        folder /= std::string(extra / components - 1 + (i < extra % components ? 1 : 0), 'd');
    std::filesystem::create_directories(folder);
    const std::filesystem::path probe = folder / ProbeName;
    std::filesystem::copy_file(LAUNCH_PROBE_PATH, probe);
    return probe;
}

// What the probe wrote, or nothing when it could not be started.
std::optional<std::string> DataFilePathOf(const std::filesystem::path &probe,
                                          const TempFolder &output)
{
    const std::string written = output.File("data-file-path");
    const int exitCode = RunProgram({probe.string(), written});
    if (exitCode == -1) return std::nullopt;
    if (exitCode != 0) return "(failed)";
    return TempFolder::Read(written);
}

struct LocationCase {
    const char *name;
    size_t folderLength;  // without the '/' that ends it
    bool dataFileNamed;
};

void PrintTo(const LocationCase &c, std::ostream *os) { *os << c.name; }

class DataFileLocation : public testing::TestWithParam<LocationCase> {};

TEST_P(DataFileLocation, IsBesideTheExecutableOrRefused)
{
    TempFolder base;
    ASSERT_LT(base.Path().string().size(), 100u);
    const std::filesystem::path probe = PlaceProbe(base.Path(), GetParam().folderLength);
    const std::string dataFile = (probe.parent_path() / "TAGLINES.TAG").string();
    ASSERT_EQ(dataFile.size(), GetParam().folderLength + 1 + 12);
    const std::optional<std::string> dataFilePath = DataFilePathOf(probe, base);
    // Windows starts no program from a path longer than MAX_PATH.
    if (!dataFilePath && probe.string().size() >= MAX_PATH)
        GTEST_SKIP() << "not started: " << probe;
    EXPECT_EQ(dataFilePath, GetParam().dataFileNamed ? dataFile : "");
}

// "TAGLINES.TAG" takes 12 characters after the folder and its '/'.
INSTANTIATE_TEST_SUITE_P(
    Folders, DataFileLocation,
    testing::Values(LocationCase{"Short", 120, true},
                    LocationCase{"LongestThatFits", DataFilePathSize - 1 - 12 - 1, true},
                    LocationCase{"OneCharacterTooLong", DataFilePathSize - 12 - 1, false},
                    // The probe's own path no longer fits the 260-byte buffer.
                    LocationCase{"ModulePathCut", 300, false}),
    CaseName());

}  // namespace
