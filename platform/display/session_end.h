// The signals that end the user's session: SIGTERM and SIGHUP (what a
// logout sends) and SIGINT (the terminal's interrupt). Their handler only
// notes the signal and writes a byte to a pipe, which the backends' waits
// watch; a backend then reports the end of the session as an event, and the
// window manager does the work outside the handler.
#pragma once

namespace display {

// Starts catching the signals; later calls do nothing.
void WatchSessionEndSignals();

// The pipe's read end, readable once a signal has come; -1 while the
// signals are not watched.
int SessionEndSignalFd();

// Whether a signal has come, taking it: true once. From then on the signals
// have their default action again, so that a further one ends the process
// at once should the end of the session hang.
bool TakeSessionEndSignal();

}  // namespace display
