// Stepping through the program's ANSI strings by character.
#pragma once

#include "platform/types.h"

// The character before `current` in the zero-terminated string that begins
// at `start`; `start` itself when `current` is not after it. A character is
// read as the string is drawn: a whole UTF-8 character when the code page is
// UTF-8 and the whole string is valid UTF-8, else a character of the
// language's code page (one or, in Chinese, Japanese and Korean, two bytes).
LPSTR WINAPI CharPrevA(LPCSTR start, LPCSTR current);
