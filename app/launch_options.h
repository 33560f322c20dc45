// What the command line asks for, and where the data file lies.
#pragma once

#include "store/data_file_path.h"

struct LaunchOptionSet {
    char *ImportPath;    // heap copy of the text file to show instead, or null
    int CreateDataFile;  // 1: the imported collection becomes the data file
};

// Writes "TAGLINES.TAG" placed in the drive and folder of `modulePath` (or
// the bare name when `modulePath` is null) to `dataFilePath`, a buffer of
// DataFilePathSize bytes; the empty string when the result would not fit,
// so that nothing is ever read from or written to a wrongly named file.
void MakeDataFilePath(const char *modulePath, char *dataFilePath);

// The first word of the command tail is the text file to show; a second word
// "CREATE", in any letter case, makes it the data file. Words are separated
// by spaces only. Splits `commandTail` in place.
LaunchOptionSet ParseLaunchOptions(char *commandTail);
