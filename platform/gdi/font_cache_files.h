// The files in which the fonts' answers and glyphs are kept between runs,
// in the user's cache folder, and the state of the files they came from.
#pragma once

#include <string>

// The path of a kept file of that name in the user's cache folder; empty
// when the user has none.
std::string FontCacheFile(const char *name);

// The whole file, or empty when it cannot be read.
std::string FileContents(const std::string &path);

// Writes the file beside and renames it over, so that a reader never sees
// half, making its folder first. Failing only costs the next start-up its
// speed.
void ReplaceFileContents(const std::string &path, const std::string &contents);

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

PathState StateOf(const char *path);
