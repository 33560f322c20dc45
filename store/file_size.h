// The size of a file the store reads whole.
#pragma once

#include "platform/win32.h"

// Sets *size to the size of the open `file` and returns true; false when the
// size cannot be told or is 4 GiB or more. The size is taken with its high
// part: a larger file would otherwise pass for the remainder of its size.
bool SizeBelow4GiB(HANDLE file, DWORD *size);
