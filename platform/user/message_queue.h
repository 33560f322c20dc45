// The thread's message queue: posted messages, then input, then paints,
// then timers.
#pragma once

#include "platform/win32.h"

// Adds a message made from the display's input, behind those before it.
void QueueInputMessage(const MSG &message);
