// From the display's events to the window manager's input messages.
#pragma once

#include <cstdint>

#include "platform/display/display.h"
#include "platform/win32.h"

// Turns one display event into input messages for the queue, or handles it
// at once (exposed pixels are put again from the window's surface).
void HandleDisplayEvent(const display::Event &event);

// Takes every event the display holds, without waiting.
void PumpDisplayEvents();

// Waits for the display's next event, at most timeoutMs (negative: no
// limit), and handles it.
void WaitForDisplayEvent(int timeoutMs);

// The pointer's last known screen position and the clock, for MSG.
POINT PointerPosition();
uint64_t ClockMs();

// Mouse and keyboard messages, client and non-client.
bool IsInputMessage(UINT message);
