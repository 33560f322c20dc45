// An X server of the test's own (Xvfb on a free display number), started
// for one test and stopped with it, with a window manager when the test asks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/types.h>

#include "tests/support/x_server.h"

class PrivateXServer {
public:
    // Starts Xvfb with a 1024 × 768 screen of that depth; Started() tells
    // whether it runs (false when Xvfb is not installed or would not start).
    explicit PrivateXServer(int depth = 24) : server_(1024, 768, depth) {}
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    bool Started() const { return server_.Started(); }
    // Starts a window manager on the server (evilwm, or the command given:
    // openbox knows the EWMH states that evilwm ignores) and waits until it
    // manages the screen; fails, saying why and with the manager's last
    // output, when it is not installed or did not start. It is stopped with
    // every process it started.
    ::testing::AssertionResult StartWindowManager(std::vector<std::string> command = {
                                                      "evilwm", "-fn", "fixed"});
    // The display name, such as ":3".
    const std::string &Name() const { return server_.Name(); }

private:
    // One start; windowManager_ is -1 after it when the manager ended.
    ::testing::AssertionResult TryStartingWindowManager(std::vector<std::string> command);

    Xvfb server_;
    pid_t windowManager_ = -1;
};
