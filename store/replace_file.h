// Replacing a file whole, so that a crash, a kill or a full disk during the
// write leaves the old file as it was: the new content goes to a temporary
// file of its own beside the file, which then takes the file's place in one
// step. Also the open of a file that another process may hold for a moment.
#pragma once

#include "platform/win32.h"

// Room for any path the system takes: Linux's 4,095 bytes and the zero (the
// ANSI functions of Windows take fewer).
inline constexpr DWORD LongestPathSize = 4096;

// Opens the existing file `path` with `access` and no sharing. While another
// process holds the file (a save in progress holds it until its new content
// is in place), the open is tried again for about a second.
HANDLE OpenWaitingForItsHolder(const char *path, DWORD access);

// Whether the open `file` lies where its temporary file still has a name:
// its path, every link followed, leaves room for the temporary file's
// longer name. True where the system cannot tell the path.
bool LeavesRoomToReplace(HANDLE file);

// Puts in the place of the missing file `path` the newest of the temporary
// files that its replacements leave beside it, among those that no process
// holds and that `isWhole`, given each open for reading, accepts. False
// when there is none; true too when another process has put a file of the
// name in place meanwhile.
bool RecoverTemporaryFile(const char *path, bool (*isWhole)(HANDLE file));

// One replacement in progress: Begin opens it, the caller writes the new
// content to `Temporary`, and Finish puts it in place or takes it back.
struct FileReplacement {
    // The file to replace, open for reading and writing and held without
    // sharing, so that no other process reads it half replaced or replaces
    // it meanwhile; none when there is no such file yet.
    HANDLE Existing = INVALID_HANDLE_VALUE;
    // The new content's file, open for writing.
    HANDLE Temporary = INVALID_HANDLE_VALUE;
    // Where the file really lies, every link followed, and the temporary
    // file's name beside it: the name, ".~" and six hexadecimal digits.
    char TargetPath[LongestPathSize];
    char TemporaryPath[LongestPathSize];
};

// Returns false, with nothing changed, when `path` cannot be replaced: it is
// read-only, held by another process, or no temporary file can be made
// beside it. What replacements of the file that were killed before their
// end left behind is removed on the way.
bool BeginReplacement(const char *path, FileReplacement &replacement);

// How a replacement ended.
enum class ReplacementEnd {
    Replaced,   // the new content is in the file's place
    Failed,     // the file is as it was
    Overtaken,  // as Failed, because another process took hold of the file
                // or of the temporary file meanwhile: begin again
};

// With `written` true, flushes and closes the temporary file and puts it in
// the file's place, with the old file's attributes; otherwise, or when that
// fails, removes the temporary file and leaves the file as it was.
ReplacementEnd FinishReplacement(FileReplacement &replacement, bool written);
