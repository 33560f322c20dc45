// The running executable's own file, for the parts of the layer that treat
// its folder apart.
#pragma once

#include <string>

// The real path of the executable, or an empty string with errno set.
std::string ModuleExecutablePath();

// The executable file's name without its folder and its extension: the
// program's name, as Windows names a program by its module.
std::string ModuleName();
