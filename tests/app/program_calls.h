// Calls of the program into the layer that whole runs watch or steer
// (message boxes, the menu and dialogs, the window class and its icon). The
// test program is linked with --wrap for these functions (see
// CMakeLists.txt), so every call the program makes comes here first.
#pragma once

#include <string>
#include <vector>

// A message box as the program asked for it.
struct ShownBox {
    std::string text;
    std::string caption;
    unsigned style;
    std::string owner;  // the owner's title, "(none)" without one
    bool operator==(const ShownBox &) const = default;
};

void PrintTo(const ShownBox &box, std::ostream *os);

// Each MessageBoxA of the run so far, in order; the box is then shown.
const std::vector<ShownBox> &BoxesShown();

// The window class the run registered, in words: its name, style, icon,
// cursor and background; empty when none was registered.
const std::string &ClassRegistered();

// How the run's child steers the layer, set before the program starts.
struct Steering {
    bool menuWithoutSubmenu = false;  // LoadMenuA gives a menu whose item 0 is a plain command
    bool dialogsFail = false;         // DialogBoxParamA gives -1 without showing anything
};
extern Steering Steer;

// A box as one line of the run's report, and back.
std::string BoxLine(const ShownBox &box);
ShownBox BoxOfLine(const std::string &line);
