// Windows only: the tagline window's client object named by the tagline, so
// that a screen reader reads the tagline and not only the window's title.
#pragma once

#include "platform/win32.h"

// Gives the client object of `window` the name `text` (read as painting
// reads it) through Dynamic Annotation. Nothing the user sees depends on it:
// where the system does not provide it (Wine answers E_NOTIMPL) the client
// object keeps its default name, the window's title.
void AnnounceTagline(HWND window, const char *text);

// Takes the name back from `window` and releases what AnnounceTagline holds.
void ForgetAnnouncedTagline(HWND window);
