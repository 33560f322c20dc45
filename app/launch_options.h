// What the command line asks for, and where the data file lies.
#pragma once

#include <cstddef>

// Room for the data file's path: at most 259 characters and the zero.
inline constexpr size_t DataFilePathSize = 260;

// "TAGLINES.TAG" in the executable's folder, set before the window exists.
// It outlives WinMain: the store's exit-time save writes to it. Empty when
// the folder's path is too long to name the file, so that nothing is ever
// read from or written to a wrongly named file.
extern char DataFilePath[DataFilePathSize];

struct LaunchOptionSet {
    char *ImportPath;    // heap copy of the text file to show instead, or null
    int CreateDataFile;  // 1: the imported collection becomes the data file
};

extern LaunchOptionSet LaunchOptions;

// Writes "TAGLINES.TAG" placed in the drive and folder of `modulePath` (or
// the bare name when `modulePath` is null) to `dataFilePath`, a buffer of
// DataFilePathSize bytes; the empty string when the result would not fit.
void MakeDataFilePath(const char *modulePath, char *dataFilePath);

// The first word of the command tail is the text file to show; a second word
// "CREATE", in any letter case, makes it the data file. Words are separated
// by spaces only. Splits `commandTail` in place.
LaunchOptionSet ParseLaunchOptions(char *commandTail);
