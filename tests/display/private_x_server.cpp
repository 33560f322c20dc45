/*
 * Runs an Xvfb child for the object's lifetime and learns its display name through a pipe. If Xvfb
 * is not found or fails to start, name_ gets no display.
 */
#include "tests/display/private_x_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

bool ProgramInstalled(const char *name)
{
    const char *path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    size_t start = 0;
    // With <= a PATH that is empty or ends in a colon still has its last, empty entry tried.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

PrivateXServer::PrivateXServer()
{
    int pipeEnds[2];
    if (!ProgramInstalled("Xvfb") || pipe(pipeEnds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(pipeEnds[0]);
        std::string fd = std::to_string(pipeEnds[1]);
        // The server picks a free display number and writes it to the pipe
        // once it accepts connections.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
               "tcp", static_cast<char *>(nullptr));
        _exit(127);
    }
    // While the parent held this write end, the read below would never see end of file if the
    // child died without a number.
    close(pipeEnds[1]);
    if (pid_ < 0) {
        close(pipeEnds[0]);
        return;
    }
    std::string number;
    char c;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeEnds[0]);
    if (!number.empty()) name_ = ":" + number;
}

PrivateXServer::~PrivateXServer()
{
    // kill with 0 or -1 would signal a whole group of processes, not one child.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}
