// Windows only: a tagline of UTF-8 text, as the Linux program keeps what its
// users type, read as UTF-8 and not in the ANSI code page. It is measured and
// drawn through the wide functions and cut by whole UTF-8 characters. Legacy
// text that is correct practically never reads as valid UTF-8 (none of tens
// of thousands of Windows-1252, Polish, Czech, Russian and Chinese taglines;
// the few that do hold UTF-8 already, which the ANSI path showed garbled),
// so every other tagline keeps the ANSI path; the data file's bytes never
// change.
#pragma once

#include "platform/win32.h"

// Whether `text` holds a byte above 0x7F and is valid UTF-8 throughout.
bool IsUtf8TaglineText(const char *text);

// Where the UTF-8 character that ends at `current` begins, in the valid
// UTF-8 text that begins at `start`.
const char *Utf8CharacterBefore(const char *start, const char *current);

// FitTaglineText for a UTF-8 tagline: -1, with `text` as it was, when there
// is no memory for its wide form.
int FitUtf8TaglineText(HDC dc, char *text);

// DrawTaglineText for a UTF-8 tagline: false, with nothing drawn, when there
// is no memory for its wide form.
bool DrawUtf8TaglineText(HDC dc, int x, int y, const char *text);

// `text` as a zero-terminated wide string from the heap, read as its
// painting reads it (UTF-8, or the ANSI code page); null without memory.
WCHAR *WideTaglineText(const char *text);
