// The files in which the fonts' answers and glyphs are kept between runs,
// in the user's cache folder, and the state of the files they came from.
// A kept file is the program's own, but anything may stand in its place: a
// FIFO, a link, a huge or a damaged file. So it is read only when it is a
// regular file no larger than any the program writes and its checksum
// holds, and written whole through a fresh temporary file renamed over it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The largest kept file: more than any the program writes for the faces
// of a desktop full of fonts, and quick to check.
constexpr size_t kLargestKeptFile = 512 * 1024;

// The path of a kept file of that name in the user's cache folder; empty
// when the user has none.
std::string FontCacheFile(const char *name);

// What the kept file of that name holds, as WriteKeptFile was given it;
// false when it is missing, no regular file, too large or damaged.
bool ReadKeptFile(const char *name, std::string *content);

// Keeps `content` in the file of that name, with its checksum, making its
// folder first; false when it could not be. Content too large to be read
// back is not kept. Failing only costs the next start-up its speed.
bool WriteKeptFile(const char *name, std::string_view content);

// The bytes of a kept file that holds `content`, and the way back: false
// when `bytes` are no such file. (The file's own format, for tests and
// fuzzing.)
std::string SealedKeptFile(std::string_view content);
bool UnsealKeptFile(std::string_view bytes, std::string_view *content);

// A file's or folder's identity and last change, or that it is absent.
struct PathState {
    bool present = false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long seconds = 0;
    long long nanoseconds = 0;

    bool operator==(const PathState &) const = default;
};

// The state of the entry `path` names, links followed; it is never opened.
PathState StateOf(const char *path);

// A state as text, "device:inode size seconds.nanoseconds" or "-" for an
// absent entry, and the way back.
void AppendState(std::string *out, const PathState &state);
bool ParseState(std::string_view text, PathState *state);
