// The thread's message queue: posted messages, then input, then paints,
// then timers.
#pragma once

#include "platform/display/display.h"

// Adds an event of the display behind the input before it.
void QueueDisplayEvent(const display::Event &event);
