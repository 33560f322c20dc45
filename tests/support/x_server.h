// X servers of a test's or benchmark's own, on free display numbers, started
// for it and stopped with it: the one way the C++ tests and benchmarks start
// them (tests/e2e/x_server.py starts Xvfb the same way for the scripts).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starts the X server of `command` (its program and options) with
// -displayfd, its output thrown away, as a client of the `host` display if
// it needs one; returns the display's name (such as ":3") once the server
// accepts connections, or "" when it did not start. *process is the
// server's.
std::string StartXServer(std::vector<std::string> command, const std::string &host, pid_t *process);
// Stops a server (or any child process) with SIGTERM and collects it;
// nothing when *process is not a child's id. Leaves -1 there.
void StopXServer(pid_t *process);

// Whether a program of that name is on the PATH.
bool ProgramInstalled(const char *name);

// The words of a command as execvp takes them; they point into `command`.
std::vector<char *> ArgumentsOf(std::vector<std::string> &command);

// Xvfb with one screen: `Xvfb -displayfd N -screen 0 WxHxD -nolisten tcp
// -noreset`.
class Xvfb {
public:
    // Started() tells whether it runs (false when Xvfb is not installed or
    // would not start).
    Xvfb(int width, int height, int depth);
    ~Xvfb() { StopXServer(&pid_); }
    Xvfb(const Xvfb &) = delete;
    Xvfb &operator=(const Xvfb &) = delete;

    bool Started() const { return !name_.empty(); }
    // The display name, such as ":3".
    const std::string &Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};
