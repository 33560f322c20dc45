// Points the profile at a fresh temporary folder for one test, by setting
// XDG_CONFIG_HOME, and puts the environment back afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/kernel/module.h"
#include "tests/support/temp_folder.h"

class ScopedEnvironment {
public:
    // Sets the variable, or removes it when `value` is null.
    ScopedEnvironment(const char *name, const char *value) : name_(name)
    {
        if (const char *old = getenv(name)) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// A profile of its own: win.ini lies at ProfilePath() inside a temporary folder.
class TemporaryProfile {
public:
    TemporaryProfile() : config_("XDG_CONFIG_HOME", folder_.Path().c_str()) {}

    const TempFolder &Folder() const { return folder_; }
    // The folder the layer keeps the profile in: the test program's name.
    static std::string ProgramFolderName() { return ModuleName(); }
    std::filesystem::path ProgramFolder() const { return folder_.Path() / ProgramFolderName(); }
    std::string ProfilePath() const { return folder_.File(ProgramFolderName() + "/win.ini"); }
    std::string Content() const { return TempFolder::Read(ProfilePath()); }
    void SetContent(const std::string &bytes) const
    {
        std::filesystem::create_directories(folder_.Path() / ProgramFolderName());
        folder_.Write(ProgramFolderName() + "/win.ini", bytes);
    }

private:
    TempFolder folder_;
    ScopedEnvironment config_;
};
