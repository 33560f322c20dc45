// fontconfig's answers kept between start-ups: a start-up whose fonts and
// font rules are as they were finds its face without loading fontconfig,
// and any change to what the answer came from asks fontconfig again.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/gdi/font_cache_files.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/font_faces.h"
#include "platform/gdi/fontconfig_library.h"
#include "platform/kernel/module.h"
#include "tests/support/scoped_variable.h"

namespace {

namespace fs = std::filesystem;

class KeptFontAnswers : public testing::Test {
protected:
    void TearDown() override
    {
        SetFontFolders({});
        fs::remove_all(root_);
    }

    // A start-up of the fonts: nothing loaded, the system face asked for.
    int LoadsOfAStartUp()
    {
        SetFontFolders({});
        EXPECT_EQ(fs::path(MetricsOf(FontFaceKind::System).file).filename(), "DejaVuSans-Bold.ttf");
        return ConfigurationLoadCount();
    }

    // Changes the kept state of the watched path whose name ends in `name`
    // as a change of the file's nanoseconds would, the checksum made anew.
    void ChangeStateOf(const std::string &name)
    {
        std::ifstream in(answers_, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::string_view content;
        ASSERT_TRUE(UnsealKeptFile(bytes, &content));
        std::istringstream lines{std::string(content)};
        std::string text;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("path\t") && line.find("/" + name + "\t") != std::string::npos)
                line += "1";
            text += line + "\n";
        }
        std::ofstream(answers_, std::ios::binary) << SealedKeptFile(text);
    }

    const fs::path root_ =
        fs::temp_directory_path() / ("jestomat-kept-fonts-" + std::to_string(getpid()));
    ScopedVariable cache_{"XDG_CACHE_HOME", (root_ / "cache").string()};
    ScopedVariable config_{"XDG_CONFIG_HOME", (root_ / "config").string()};
    // The test program keeps them in the cache folder of its own name.
    const fs::path answers_ = root_ / "cache" / ModuleName() / "fontconfig-answers";
};

TEST_F(KeptFontAnswers, AreUsedUntilWhatTheyCameFromChanges)
{
    std::optional<ScopedVariable> language;
    const struct {
        const char *name;
        std::function<void()> change;
        int loads;
    } steps[] = {
        {"the first start-up asks fontconfig", [] {}, 1},
        {"nothing changed", [] {}, 0},
        {"the user's font rules appear",
         [&] { fs::create_directories(root_ / "config" / "fontconfig"); }, 1},
        {"nothing changed since", [] {}, 0},
        {"the language changes", [&] { language.emplace("LANGUAGE", "de"); }, 1},
        {"the face's file changed since, by a nanosecond",
         [&] { ChangeStateOf("DejaVuSans-Bold.ttf"); }, 1},
        {"the kept answers are damaged",
         [&] {
             std::ofstream(answers_) << SealedKeptFile("jestomat fontconfig answers 2\nface\n");
         },
         1},
        {"the kept answers are gone", [&] { fs::remove(answers_); }, 1},
        {"and kept again", [] {}, 0},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(LoadsOfAStartUp(), step.loads);
        EXPECT_TRUE(fs::exists(answers_));
    }
}

// A kept answer that names a file other than a font of the font folders,
// with the checksum made anew, as a hostile cache would: it is never taken,
// never waited on, and the answers are asked and kept again.
TEST_F(KeptFontAnswers, AFaceThatIsNoInstalledFontIsAskedAgain)
{
    ASSERT_EQ(LoadsOfAStartUp(), 1);
    const fs::path fifo = root_ / "fonts" / "face.ttf";
    fs::create_directories(fifo.parent_path());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char *name;
        std::string face;
        std::string fontsLine;  // a line that lists another font folder
    } cases[] = {
        {"the password file", "/etc/passwd", ""},
        {"the null device", "/dev/null", ""},
        {"the process's memory", "/proc/self/mem", ""},
        {"a detour out of the font folders", "/usr/share/fonts/../../../etc/passwd", ""},
        {"a FIFO in a font folder the answers list", fifo.string(),
         "fonts\t" + fifo.parent_path().string() + "\t"},
        {"the password file in a font folder the answers list", "/etc/passwd", "fonts\t/etc\t"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::ifstream in(answers_, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        in.close();
        std::string_view content;
        ASSERT_TRUE(UnsealKeptFile(bytes, &content));
        std::istringstream lines{std::string(content)};
        std::string text;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("face\tDejaVu Sans:bold\t"))
                line = "face\tDejaVu Sans:bold\t" + c.face + "\t0";
            text += line + "\n";
        }
        if (!c.fontsLine.empty()) {
            const fs::path folder = c.fontsLine.substr(6, c.fontsLine.size() - 7);
            struct stat info;
            ASSERT_EQ(stat(folder.c_str(), &info), 0);
            text += c.fontsLine + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) +
                    " " + std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) +
                    "." + std::to_string(info.st_mtim.tv_nsec) + "\n";
        }
        std::ofstream(answers_, std::ios::binary) << SealedKeptFile(text);
        EXPECT_GE(LoadsOfAStartUp(), 1) << "fontconfig is asked";
        EXPECT_EQ(LoadsOfAStartUp(), 0) << "and its answer kept again";
    }
}

TEST_F(KeptFontAnswers, AStartUpTheyServeNeverOpensFontconfig)
{
    if (FontconfigAskedFor()) GTEST_SKIP() << "an earlier test in this process opened fontconfig";
    // The first start-up keeps the answers, in a process of its own so that
    // this one has never opened fontconfig.
    const pid_t first = fork();
    ASSERT_NE(first, -1);
    if (first == 0) _exit(LoadsOfAStartUp() == 1 && FontconfigAskedFor() ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the first start-up asks fontconfig";

    EXPECT_EQ(LoadsOfAStartUp(), 0);
    EXPECT_FALSE(FontconfigAskedFor());

    fs::create_directories(root_ / "config" / "fontconfig");
    EXPECT_EQ(LoadsOfAStartUp(), 1) << "stale answers go to fontconfig";
    EXPECT_TRUE(FontconfigAskedFor());
}

TEST_F(KeptFontAnswers, AnUnwritableCacheOnlyCostsSpeed)
{
    fs::create_directories(root_ / "cache");
    std::ofstream(root_ / "cache" / ModuleName()) << "a file where the folder would go";
    EXPECT_EQ(LoadsOfAStartUp(), 1);
    EXPECT_EQ(LoadsOfAStartUp(), 1);
}

}  // namespace
