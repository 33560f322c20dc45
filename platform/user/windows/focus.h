// Activation, keyboard focus, mouse capture and enabled state.
#pragma once

struct WindowObject;

// Makes a top-level window the active one: its frame shows it, it gets the
// keyboard (WM_ACTIVATE; DefWindowProcA then sets the focus) and the display
// gives its native window the input focus.
void ActivateWindow(WindowObject *topLevel);

// A disabled top-level window was clicked, or the display gave it the
// focus: the enabled window it owns (a dialog or message box, directly or
// through other owned windows) is activated in its place and keeps the
// keyboard, as on Windows. Nothing happens when it owns none.
void ActivateEnabledPopup(WindowObject *disabled);

// The window that ActivateEnabledPopup activates: the active window when
// `disabled` owns it, else the last made of the shown, enabled windows it
// owns; null when there is none.
WindowObject *EnabledPopupOf(WindowObject *disabled);

// Tells the display which window owns this top-level one, and whether the
// owner is disabled, which makes this one modal.
void TellDisplayOfOwner(WindowObject *owned);

// Another program took the focus: the active window shows itself inactive
// and the keyboard goes nowhere, until the user comes back.
void ApplicationDeactivated();

// A window (or one of its parents) was hidden: it gives up activation,
// focus and capture; an active top-level window hands activation back to
// its owner.
void WindowHidden(WindowObject *window);

// A window is being freed: no handle of it may stay behind.
void ForgetWindow(WindowObject *window);

// Whether the window and every parent of it are enabled.
bool AcceptsInput(const WindowObject *window);
