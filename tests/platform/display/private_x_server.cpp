#include "tests/platform/display/private_x_server.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

bool redirectRefused = false;

int NoteRefusal(Display *, XErrorEvent *error)
{
    redirectRefused = error->error_code == BadAccess;
    return 0;
}

// Whether a client holds the root window's substructure redirection, which
// is what being the window manager means.
bool ScreenIsManaged(Display *display)
{
    redirectRefused = false;
    XErrorHandler previous = XSetErrorHandler(NoteRefusal);
    XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
    XSync(display, False);
    XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    XSync(display, False);
    XSetErrorHandler(previous);
    return redirectRefused;
}

// Whether the window manager handles windows that are mapped now: openbox
// holds the redirection well before it does. A probe window is mapped again
// every 100 ms until the manager has given it WM_STATE, for at most 10 s.
bool ManagesNewWindows(Display *display)
{
    Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    bool managed = false;
    for (int look = 0; look < 1000 && !managed; ++look) {
        if (look % 10 == 0) XMapWindow(display, probe);
        XSync(display, False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        XGetWindowProperty(display, probe, wmState, 0, 2, False, AnyPropertyType, &type, &format,
                           &count, &after, &data);
        if (data != nullptr) XFree(data);
        managed = count > 0;
        if (!managed) usleep(10000);
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
    return managed;
}

// The end of a file's text, for a failure message.
std::string TailOf(const std::string &path)
{
    std::string text;
    const int file = open(path.c_str(), O_RDONLY);
    if (file < 0) return text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(file, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(got));
    close(file);
    const size_t kKept = 1500;
    return text.size() > kKept ? "..." + text.substr(text.size() - kKept) : text;
}

}  // namespace

PrivateXServer::~PrivateXServer()
{
    if (windowManager_ > 0) kill(-windowManager_, SIGTERM);
    StopXServer(&windowManager_);
}

::testing::AssertionResult PrivateXServer::StartWindowManager(std::vector<std::string> command)
{
    if (!Started()) return ::testing::AssertionFailure() << "the X server did not start";
    if (!ProgramInstalled(command[0].c_str()))
        return ::testing::AssertionFailure() << command[0] << " is not installed";
    // A manager that ends before it manages the screen is started again,
    // twice at most: mutter once ended so in a whole run of the tests, for
    // no reason that the test could see.
    ::testing::AssertionResult result = TryStartingWindowManager(command);
    for (int attempt = 1; attempt < 3 && !result && windowManager_ < 0; ++attempt) {
        ::testing::AssertionResult again = TryStartingWindowManager(command);
        if (again) return again;
        result << "\nand again: " << again.message();
    }
    return result;
}

::testing::AssertionResult PrivateXServer::TryStartingWindowManager(
    std::vector<std::string> command)
{
    // The manager's chatter is not the test's, but it says why a manager
    // would not start, so it is kept until the manager manages the screen.
    char chatter[] = "/tmp/window-manager-XXXXXX";
    const int chatterFile = mkstemp(chatter);
    if (chatterFile < 0) return ::testing::AssertionFailure() << "no file for its output";
    std::vector<char *> argv = ArgumentsOf(command);
    windowManager_ = fork();
    if (windowManager_ == 0) {
        // A group of its own, so that a manager started through another
        // program (mutter through dbus-run-session, with its bus) stops
        // whole.
        setpgid(0, 0);
        dup2(chatterFile, STDOUT_FILENO);
        dup2(chatterFile, STDERR_FILENO);
        setenv("DISPLAY", Name().c_str(), 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(chatterFile);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    Display *display = windowManager_ > 0 ? XOpenDisplay(Name().c_str()) : nullptr;
    if (display == nullptr) {
        result = ::testing::AssertionFailure() << "could not start it or reach the X server";
    } else {
        // Looks again every 10 ms, for at most 10 s, until the manager is up
        // or has ended.
        bool managed = false;
        int status = 0;
        for (int look = 0; look < 1000; ++look) {
            managed = ScreenIsManaged(display);
            if (managed) break;
            usleep(10000);
            if (waitpid(windowManager_, &status, WNOHANG) == windowManager_) {
                windowManager_ = -1;
                break;
            }
        }
        if (windowManager_ < 0)
            result = ::testing::AssertionFailure()
                     << command[0] << " ended before it managed the screen ("
                     << (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                           : "signal " + std::to_string(WTERMSIG(status)))
                     << ")";
        else if (!managed)
            result = ::testing::AssertionFailure() << command[0] << " never took the screen";
        else if (!ManagesNewWindows(display))
            result = ::testing::AssertionFailure() << command[0] << " never managed a window";
        XCloseDisplay(display);
    }
    if (!result) result << "; its output:\n" << TailOf(chatter);
    unlink(chatter);
    return result;
}
