/*
 * Looks programs up on the PATH and runs X servers as child processes. StartXServer forks the
 * server and waits on a pipe for its display number; the child's id goes to the caller, who passes
 * it to StopXServer. An empty name can still come with a child's id, so StopXServer is due then
 * too.
 */
#include "tests/support/x_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

bool ProgramInstalled(const char *name)
{
    const char *path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        // For "a:b" start goes 0, 2, 4, and 4 is past the size 3, which ends the loop.
        start = end + 1;
    }
    return false;
}

std::vector<char *> ArgumentsOf(std::vector<std::string> &command)
{
    std::vector<char *> argv;
    for (std::string &word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    return argv;
}

std::string StartXServer(std::vector<std::string> command, const std::string &host, pid_t *process)
{
    int report[2];
    *process = -1;
    if (!ProgramInstalled(command[0].c_str()) || pipe(report) != 0) return "";
    // The server picks a free display number and writes it into the pipe
    // once it accepts connections.
    command.insert(command.begin() + 1, {"-displayfd", std::to_string(report[1])});
    // Built after the insertion, which may move the strings that these pointers point into.
    std::vector<char *> argv = ArgumentsOf(command);
    *process = fork();
    if (*process == 0) {
        close(report[0]);
        int nothing = open("/dev/null", O_RDWR);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        if (!host.empty()) setenv("DISPLAY", host.c_str(), 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // If the parent kept its write end open, a server that exits without a number would never
    // bring end of file to the read below.
    close(report[1]);
    std::string number;
    char digit;
    while (*process > 0 && read(report[0], &digit, 1) == 1 && digit != '\n') number += digit;
    close(report[0]);
    return number.empty() ? "" : ":" + number;
}

void StopXServer(pid_t *process)
{
    // kill would take 0 or -1 as a whole set of processes.
    if (*process <= 0) return;
    kill(*process, SIGTERM);
    waitpid(*process, nullptr, 0);
    *process = -1;
}

Xvfb::Xvfb(int width, int height, int depth)
{
    const std::string screen =
        std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    name_ =
        StartXServer({"Xvfb", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, "", &pid_);
}
