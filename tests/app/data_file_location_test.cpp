// Where a copy of the launch probe, placed in folders of chosen lengths, puts
// its data file: beside itself while the path fits in DataFilePath, nowhere
// once it would not, nor when its own path is too long to be known whole.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/launch_options.h"
#include "tests/support/temp_folder.h"

namespace {

// The probe copied into a folder below `base` whose path has `folderLength`
// characters, under the name `name`.
std::string PlaceProbe(const std::filesystem::path &base, size_t folderLength, const std::string &name)
{
    std::string folder = base.string();
    // Components of at most 200 characters, each after a '/'.
    while (folder.size() < folderLength) {
        const size_t room = folderLength - folder.size() - 1;
        folder += '/' + std::string(room < 200 ? room : 200, 'd');
    }
    std::filesystem::create_directories(folder);
    const std::string probe = folder + "/" + name;
    std::filesystem::copy_file(LAUNCH_PROBE_PATH, probe);
    return probe;
}

std::string DataFilePathOf(const std::string &probe)
{
    FILE *output = popen(("'" + probe + "'").c_str(), "r");
    if (output == nullptr) return "(not run)";
    std::array<char, 1024> line{};
    const bool read = std::fgets(line.data(), line.size(), output) != nullptr;
    pclose(output);
    if (!read) return "(no output)";
    std::string path = line.data();
    if (!path.empty() && path.back() == '\n') path.pop_back();
    return path;
}

struct LocationCase {
    const char *name;
    size_t folderLength;  // without the '/' that ends it
    bool dataFileNamed;
};

class DataFileLocation : public testing::TestWithParam<LocationCase> {};

TEST_P(DataFileLocation, IsBesideTheExecutableOrRefused)
{
    TempFolder base;
    ASSERT_LT(base.Path().string().size(), 100u);
    const std::string probe = PlaceProbe(base.Path(), GetParam().folderLength, "p");
    const std::string folder = probe.substr(0, probe.size() - 1);
    EXPECT_EQ(DataFilePathOf(probe), GetParam().dataFileNamed ? folder + "TAGLINES.TAG" : "");
}

// "TAGLINES.TAG" takes 12 characters after the folder and its '/'.
INSTANTIATE_TEST_SUITE_P(
    Folders, DataFileLocation,
    testing::Values(LocationCase{"Short", 120, true},
                    LocationCase{"LongestThatFits", DataFilePathSize - 1 - 12 - 1, true},
                    LocationCase{"OneCharacterTooLong", DataFilePathSize - 12 - 1, false},
                    // The probe's own path no longer fits the 260-byte buffer.
                    LocationCase{"ModulePathCut", 300, false}),
    [](const testing::TestParamInfo<LocationCase> &info) { return std::string(info.param.name); });

}  // namespace
