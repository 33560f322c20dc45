// The entry function's first steps, before the window exists.
#pragma once

#include "platform/win32.h"

// Keeps `instance` as AppInstance and settles DataFilePath from the
// executable's path and LaunchOptions from `commandTail`, which it splits in
// place.
void PrepareLaunch(HINSTANCE instance, char *commandTail);
