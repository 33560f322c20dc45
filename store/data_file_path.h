// Where the collection is kept between runs. The store saves a modified
// collection there at process exit; the program fills it in at start.
#pragma once

#include <cstddef>

// Room for the data file's path: at most 259 characters and the zero.
inline constexpr size_t DataFilePathSize = 260;

// The data file's full path, set before the window exists. It outlives
// WinMain, since the exit-time save writes to it. Empty when no file is to
// be read or written.
extern char DataFilePath[DataFilePathSize];
