// Which modifier keys were down at the latest key message the queue handed
// out, for controls that act differently with Shift or Ctrl.
#pragma once

// The display's modifier bits (display::Modifier) of that key event.
void NoteKeyModifiers(unsigned modifiers);

bool ShiftHeld();
bool ControlHeld();
