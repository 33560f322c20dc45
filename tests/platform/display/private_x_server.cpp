#include "tests/platform/display/private_x_server.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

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

}  // namespace

PrivateXServer::~PrivateXServer()
{
    if (windowManager_ > 0) kill(-windowManager_, SIGTERM);
    StopXServer(&windowManager_);
}

bool PrivateXServer::StartWindowManager(std::vector<std::string> command)
{
    if (!Started() || !ProgramInstalled(command[0].c_str())) return false;
    std::vector<char *> argv = ArgumentsOf(command);
    windowManager_ = fork();
    if (windowManager_ == 0) {
        // A group of its own, so that a manager started through another
        // program (mutter through dbus-run-session, with its bus) stops
        // whole; its chatter is not the test's.
        setpgid(0, 0);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        setenv("DISPLAY", Name().c_str(), 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (windowManager_ < 0) return false;
    Display *display = XOpenDisplay(Name().c_str());
    if (display == nullptr) return false;
    // Looks again every 10 ms, for at most 10 s, until the manager is up
    // or has ended.
    bool managed = false;
    for (int look = 0; look < 1000 && !managed; ++look) {
        managed = ScreenIsManaged(display);
        if (!managed) usleep(10000);
        if (!managed && waitpid(windowManager_, nullptr, WNOHANG) == windowManager_) {
            windowManager_ = -1;
            break;
        }
    }
    managed = managed && ManagesNewWindows(display);
    XCloseDisplay(display);
    return managed;
}
