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

// Whether a signal has come, taking it: true once. The signals stay caught
// for the rest of the run, and a further one is taken and never reported:
// a second signal during the end of the session (a logout that signals
// twice, an impatient Ctrl+C) must not end the process in the middle of its
// save. The run ends by itself once its end is handled; SIGKILL ends one
// that hangs.
bool TakeSessionEndSignal();

}  // namespace display
