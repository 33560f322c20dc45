// What an X key event means to the window manager: the Windows virtual-key
// code of its key and the text it types.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace display {

// The virtual-key code of the key whose unshifted key symbol is `keysym`;
// 0 for keys that have none.
unsigned VirtualKeyOf(KeySym keysym);

// What a key press types, as UTF-8: the Latin-1 text that XLookupString
// gave, or else the character of a Unicode key symbol.
std::string TypedText(const char *latin1, int length, KeySym keysym);

}  // namespace display
