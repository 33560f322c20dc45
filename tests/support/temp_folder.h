// A fresh folder under the system's temporary directory, removed with all it
// holds when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

class TempFolder {
public:
    // Path() is empty when no folder could be made.
    TempFolder()
    {
        std::error_code failed;
        const std::filesystem::path base = std::filesystem::temp_directory_path(failed);
        if (failed) return;
        // A random name, taken only by the one call that creates it.
        std::random_device source;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::filesystem::path candidate = base / ("jestomat-test-" + std::to_string(source()));
            if (std::filesystem::create_directory(candidate, failed)) {
                path_ = candidate;
                return;
            }
        }
    }
    ~TempFolder()
    {
        if (path_.empty()) return;
        std::error_code ignored;
        // Files made read-only by a test must not stop the clean-up.
        for (std::filesystem::recursive_directory_iterator entry(path_, ignored), end; entry != end;
             entry.increment(ignored))
            std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const std::filesystem::path &Path() const { return path_; }
    std::string File(const std::string &name) const { return (path_ / name).string(); }

    std::string Write(const std::string &name, const std::string &bytes) const
    {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
        return File(name);
    }

    // The names of the entries of `folder`; none when it does not exist.
    static std::set<std::string> NamesIn(const std::filesystem::path &folder)
    {
        std::set<std::string> names;
        std::error_code missing;
        for (std::filesystem::directory_iterator entry(folder, missing), end; entry != end;
             entry.increment(missing))
            names.insert(entry->path().filename().string());
        return names;
    }

    static std::string Read(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path path_;
};
