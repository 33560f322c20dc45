// Timers on the display's clock; WM_TIMER is made when one is due.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// Fills in the WM_TIMER of the earliest due timer that passes the filter;
// with `remove` the timer's next period starts.
bool FetchDueTimer(MSG *message, HWND filter, uint64_t now, bool remove);

// Milliseconds until the next timer that passes the filter is due: 0 when
// one is due now, -1 when none runs.
int MillisecondsToNextTimer(HWND filter, uint64_t now);
