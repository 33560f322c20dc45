// The user's own folders: where the XDG base directories put them, and
// making them.
#pragma once

#include <string>

// ${variable}, when it is an absolute path, else $HOME/belowHome (the home
// folder from the user database when HOME is unset, empty or relative);
// empty when no absolute path names the folder, and then nothing is to be
// kept there.
std::string UserFolder(const char *variable, const char *belowHome);

// The program's own folder in one of those: UserFolder's, then the name of
// the running executable's file, without its extension, as Windows names a
// program (jestomat for the program, each test program its own); empty as
// UserFolder's is.
std::string ProgramUserFolder(const char *variable, const char *belowHome);

// Creates `folder` and any missing folders above it, for the user alone, and
// tells whether it is a folder now.
bool MakeFolders(const std::string &folder);
