// Per-user copies of the files in the program's folder. Windows keeps such
// copies for a program like this one that writes into a folder the user may
// not write (an installation under Program Files); the layer does the same
// for a program installed where the user may not write, and for one in the
// package manager's own folders (under /usr, but not /usr/local), where no
// user writes, root included, so that what the package holds stays as it
// was installed:
//
// - a file of the program's folder that is opened for writing, created,
//   or moved onto, is made in
//   ${XDG_DATA_HOME:-$HOME/.local/share}/PROGRAM/VirtualStore/ under the
//   folder's absolute path, starting as a copy of the original when the
//   original's content is kept;
// - once that copy exists, every open, move and delete of the name acts on
//   the copy; until then a read reads the original;
// - a read-only original (no write bits) is not copied but refused, as on
//   Windows;
// - a copy whose path leaves no room beside it for the temporary file of a
//   save (its name and 8 more characters) is never made: every operation
//   on the name then fails, so that the program says so at its start
//   instead of losing the user's changes at its end.
//
// Nothing changes where the user may write the program's folder, as root
// always may, unless it is one of the package manager's; nor for files of
// any other folder.
#pragma once

#include <string>

namespace virtual_store {

// What an operation does with the file it names.
enum class Use {
    Read,     // reads, sizes, deletes or moves it away
    Modify,   // opens it for writing and keeps what it holds
    Replace,  // creates it, empties it, or moves another file onto it
};

// The path on which an operation of `use` on `path` acts: `path` itself, or
// its per-user copy.
std::string PathFor(const char *path, Use use);

// Whether `folder`, an absolute path with every link followed, is one of the
// folders that the package manager owns: /usr or below, but not /usr/local.
bool IsSystemLocation(const std::string &folder);

// The folder of the per-user copies of the files of `folder`, or an empty
// string when that folder's files have none.
std::string CopyFolderOf(const std::string &folder);

}  // namespace virtual_store
