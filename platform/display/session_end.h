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

// Whether a signal has come, taking it: true once. Further signals are
// still caught and taken, but never reported again: a second one during
// the end of the session (a logout that signals twice, an impatient
// Ctrl+C) must not end the process in the middle of its save.
bool TakeSessionEndSignal();

// Gives the signals their default action again, once the end of the
// session has been handled and the program's data saved, so that a further
// signal ends the process at once should its exit hang.
void ReleaseSessionEndSignals();

}  // namespace display
