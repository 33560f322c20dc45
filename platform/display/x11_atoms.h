// Interning many X atoms in one round trip to the server instead of one
// each: at start-up the round trips, not the work, are what takes time.
#pragma once

#include <X11/Xlib.h>

#include <initializer_list>
#include <utility>

namespace display {

// Sets each named atom, creating those the server does not know yet.
void InternAtoms(Display *display, std::initializer_list<std::pair<const char *, Atom *>> atoms);

}  // namespace display
