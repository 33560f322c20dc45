/*
 * Holds the modifier bits last noted, zero at the start; each query tests one of them.
 */
#include "platform/user/input/key_state.h"

#include "platform/display/display.h"

namespace {

unsigned held = 0;

}  // namespace

void NoteKeyModifiers(unsigned modifiers) { held = modifiers; }

bool ShiftHeld() { return (held & display::ShiftDown) != 0; }

bool ControlHeld() { return (held & display::ControlDown) != 0; }
