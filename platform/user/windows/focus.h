// Activation, keyboard focus, mouse capture and enabled state.
#pragma once

struct WindowObject;

// Makes a top-level window the active one: its frame shows it, it gets the
// keyboard (WM_ACTIVATE; DefWindowProcA then sets the focus) and the display
// gives its native window the input focus.
void ActivateWindow(WindowObject *topLevel);

// A window (or one of its parents) was hidden: it gives up activation,
// focus and capture; an active top-level window hands activation back to
// its owner.
void WindowHidden(WindowObject *window);

// A window is being freed: no handle of it may stay behind.
void ForgetWindow(WindowObject *window);

// Whether the window and every parent of it are enabled.
bool AcceptsInput(const WindowObject *window);
