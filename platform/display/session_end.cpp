#include "platform/display/session_end.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace display {

namespace {

constexpr int kSessionEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

int signalPipe[2] = {-1, -1};
volatile sig_atomic_t signalled = 0;
bool reported = false;

void NoteSignal(int)
{
    const int savedErrno = errno;
    // The byte first, the mark after: whoever sees the mark and empties the
    // pipe then takes this byte too, so no byte stays behind to wake the
    // waits for ever. A full pipe already wakes them.
    const char byte = 1;
    (void)!write(signalPipe[1], &byte, 1);
    signalled = 1;
    errno = savedErrno;
}

void SetAction(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSessionEndSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

void WatchSessionEndSignals()
{
    if (signalPipe[0] >= 0) return;
    // Non-blocking, so that the handler cannot stall on a full pipe and the draining loop in
    // TakeSessionEndSignal stops at an empty one.
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    SetAction(NoteSignal);
}

int SessionEndSignalFd() { return signalPipe[0]; }

bool TakeSessionEndSignal()
{
    if (!signalled) return false;
    signalled = 0;
    char bytes[16];
    while (read(signalPipe[0], bytes, sizeof bytes) > 0) {}
    if (reported) return false;
    reported = true;
    return true;
}

}  // namespace display
