// Files opened by name as the layer opens every file (regular files only,
// never waiting on a FIFO or a device that stands in a file's place), and
// files replaced whole through a fresh temporary file beside them.
#pragma once

#include <sys/stat.h>

#include <initializer_list>
#include <string>
#include <string_view>

// Opens `path` with the open(2) `flags` and, when they create it, `mode`;
// O_CLOEXEC, O_NONBLOCK and O_NOCTTY are added, and O_NONBLOCK stays set,
// which changes nothing for a regular file. A folder, a FIFO or a device is
// refused, by its status before the open where it is there already, else
// after it: an open of a FIFO would wait for its other end. Gives the
// descriptor with `status` filled in, or -1 with errno set (EACCES for what
// is no regular file); `existed`, when given, tells whether the name was
// there before the open.
int OpenRegularFile(const char *path, int flags, mode_t mode, struct stat *status,
                    bool *existed = nullptr);

// The mark between a file's name and the six letters and digits of the
// temporary files that ReplaceFileWhole makes beside it.
constexpr std::string_view kReplacementMark = ".~";

// Writes the pieces to a temporary file made anew beside `path` (an
// exclusive create: never a file or a link that is there already), with
// `mode`, flushed to the disk when `durable`, and renames it over `path`.
// On any failure `path` keeps what it held and the temporary file goes.
bool ReplaceFileWhole(const std::string &path, mode_t mode,
                      std::initializer_list<std::string_view> pieces, bool durable);
