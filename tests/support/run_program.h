// Runs a program with arguments, waits for it to end, and gives its exit
// code, or -1 when it could not be started or did not exit by itself.
#pragma once

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;
#endif

#ifdef _WIN32
// Starts `program` with exactly `commandLine` as the command line that it
// gets, whatever its first word; gives its exit code.
inline int RunCommandLine(const std::string &program, std::string commandLine)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    const bool known = GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return known ? static_cast<int>(code) : -1;
}
#endif

// `words` are the program's path and its arguments, none holding a double
// quote.
inline int RunProgram(const std::vector<std::string> &words)
{
#ifdef _WIN32
    std::string commandLine;
    for (const std::string &word : words)
        commandLine += (commandLine.empty() ? "\"" : " \"") + word + '"';
    return RunCommandLine(words[0], commandLine);
#else
    std::vector<char *> argv;
    for (const std::string &word : words) argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
#endif
}
