// A screen of two monitors side by side, 1024 × 768 each: Xephyr with
// Xinerama, shown in an Xvfb of the test's own (Xvfb shows one monitor
// only), started for one test and stopped with it.
#pragma once

#include <sys/types.h>

#include <string>

#include "tests/platform/display/private_x_server.h"

class TwoMonitorXServer {
public:
    // Without RandR the monitors are known through Xinerama alone.
    explicit TwoMonitorXServer(bool withRandr = true);
    ~TwoMonitorXServer();
    TwoMonitorXServer(const TwoMonitorXServer &) = delete;
    TwoMonitorXServer &operator=(const TwoMonitorXServer &) = delete;

    bool Started() const { return !name_.empty(); }
    const std::string &Name() const { return name_; }

private:
    PrivateXServer host_;
    pid_t pid_ = -1;
    std::string name_;
};
