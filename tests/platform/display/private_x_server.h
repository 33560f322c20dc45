// An X server of the test's own (Xvfb on a free display number), started
// for one test and stopped with it.
#pragma once

#include <string>
#include <vector>
#include <vector>

#include <sys/types.h>

class PrivateXServer {
public:
    // Starts Xvfb with a 1024 × 768 screen of that depth; Started() tells
    // whether it runs (false when Xvfb is not installed or would not start).
    explicit PrivateXServer(int depth = 24);
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer &) = delete;
    PrivateXServer &operator=(const PrivateXServer &) = delete;

    bool Started() const { return !name_.empty(); }
    // Starts a window manager on the server (evilwm, or the command given:
    // openbox knows the EWMH states that evilwm ignores) and waits until it
    // manages the screen; false when it is not installed or did not start.
    bool StartWindowManager(std::vector<std::string> command = {"evilwm", "-fn", "fixed"});
    // The display name, such as ":3".
    const std::string &Name() const { return name_; }

private:
    pid_t pid_ = -1;
    pid_t windowManager_ = -1;
    std::string name_;
};

// Whether a program of that name is on the PATH.
bool ProgramInstalled(const char *name);

// Starts the X server of `command` (its program and options) on a free
// display number, as a client of the `host` display if it needs one;
// returns the display's name once it accepts connections, or "" when it
// did not start. *process is the server's.
std::string StartXServer(std::vector<std::string> command, const std::string &host, pid_t *process);
// Stops a server (or any process) started so.
void StopXServer(pid_t *process);
