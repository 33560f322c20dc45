// The files that the benchmarks read, written into a temporary folder that
// is removed when the process ends.
#pragma once

#include <cstddef>
#include <string>

// Size of the text file of short lines that the import benchmarks read.
inline constexpr size_t kTextFileSize = size_t{64} << 20;

// A text file of exactly `size` bytes: lines of 10 to 70 printable
// characters, each ended by CR LF; the same bytes in every run.
std::string WriteShortLinesFile(size_t size);

// The largest data file that LoadDataFile accepts: 10000 taglines of 80
// characters each.
std::string WriteLargestDataFile();
