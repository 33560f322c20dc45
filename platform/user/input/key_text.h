// What key presses type. The display says what each press typed; the
// window manager keeps it until TranslateMessage asks, and finds the entry
// again through the scan-code bits of the key message's lParam.
#pragma once

#include <string>

#include "platform/win32.h"

// Keeps what a press of the key typed (UTF-8) and returns the scan code
// that its WM_KEYDOWN carries (1 to 255).
unsigned RememberTypedText(unsigned virtualKey, const char *text);

// The characters, UTF-8, that a WM_KEYDOWN types: Enter, Esc, Backspace and
// Tab their control characters; keys that type nothing (arrows, function
// keys, modifiers alone, Delete and the like) nothing; other keys what the
// display said they typed or, for a message the layer did not make,
// the letter, digit or space of the key.
std::string CharactersOfKeyDown(WPARAM virtualKey, LPARAM lParam);
