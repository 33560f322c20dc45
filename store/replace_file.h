// Replacing a file whole, so that a crash, a kill or a full disk during the
// write leaves the old file as it was: the new content goes to a temporary
// file of its own beside the file, which then takes the file's place in one
// step. Also the open of a file that another process may hold for a moment.
#pragma once

#include "platform/win32.h"

// Opens the existing file `path` with `access` and no sharing. While another
// process holds the file (a save in progress holds it until its new content
// is in place), the open is tried again for about a second.
HANDLE OpenWaitingForItsHolder(const char *path, DWORD access);

// One replacement in progress: Begin opens it, the caller writes the new
// content to `Temporary`, and Finish puts it in place or takes it back.
struct FileReplacement {
    // The file to replace, held without sharing so that no other process
    // reads it half replaced; none when there is no such file yet.
    HANDLE Existing = INVALID_HANDLE_VALUE;
    // The new content's file, open for writing.
    HANDLE Temporary = INVALID_HANDLE_VALUE;
    // Where the file really lies, every link followed, and the temporary
    // file's name beside it: the name, ".~" and six hexadecimal digits.
    char TargetPath[2 * MAX_PATH];
    char TemporaryPath[2 * MAX_PATH];
};

// Returns false, with nothing changed, when `path` cannot be replaced: it is
// read-only, held by another process, or no temporary file can be made
// beside it. Leftovers of earlier replacements that were killed before
// their end are removed on the way.
bool BeginReplacement(const char *path, FileReplacement &replacement);

// With `written` true, flushes and closes the temporary file and puts it in
// the file's place, keeping the old file's attributes; otherwise, or when
// that fails, removes the temporary file and leaves the file as it was.
bool FinishReplacement(FileReplacement &replacement, bool written);
