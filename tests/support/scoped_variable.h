// An environment variable set for a test's length, put back as it was.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class ScopedVariable {
public:
    ScopedVariable(const char *name, const std::string &value) : name_(name)
    {
        if (const char *kept = getenv(name)) kept_ = kept;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (kept_)
            setenv(name_, kept_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *name_;
    std::optional<std::string> kept_;
};
