// From the display's events to the window manager's input messages.
#pragma once

#include <cstdint>

#include "platform/display/display.h"
#include "platform/win32.h"

// The message a display event is for, decided when the queue hands it out,
// as capture, focus and enabled state are then. Events that make no
// message (exposed pixels, which are put again from the window's surface;
// focus changes) are handled here and give false.
bool MessageOfDisplayEvent(const display::Event &event, MSG *message);

// The pointer's last known screen position and the clock, for MSG.
POINT PointerPosition();
uint64_t ClockMs();

// Mouse and keyboard messages, client and non-client.
bool IsInputMessage(UINT message);
