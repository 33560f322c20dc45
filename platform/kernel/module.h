// The running executable's own file, for the parts of the layer that treat
// its folder apart.
#pragma once

#include <string>

// The real path of the executable, or an empty string with errno set.
std::string ModuleExecutablePath();
