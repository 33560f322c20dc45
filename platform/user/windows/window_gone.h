// What other parts of the window manager keep for a window (its timers, for
// one) ends with the window. They learn of it through a hook that the window
// tree calls as it frees each window, so that the tree needs to know none of
// them.
#pragma once

#include "platform/win32.h"

using WindowGoneHook = void (*)(HWND window);

// Adds a hook, once per hook however often it is asked.
void CallWhenAWindowGoes(WindowGoneHook hook);

// Called by the window tree for a window it has just forgotten.
void TellThatWindowWent(HWND window);
