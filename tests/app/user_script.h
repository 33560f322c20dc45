// A scripted user for whole runs: a list of steps, each done as soon as the
// screen shows what it waits for, in order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/app/tagline_run.h"

struct ScriptStep {
    std::function<bool(RunStep &)> ready;  // null: at once
    std::function<void(RunStep &)> act;
};

// A user for TaglineRun::Run that takes the steps in order, each once its
// condition holds; after the last it does nothing more.
std::function<void(RunStep &)> Scripted(std::vector<ScriptStep> steps);

// Conditions.
// Whether a window with this title shows, other than the tagline window
// itself (a message box has the same caption).
std::function<bool(RunStep &)> Showing(const char *title);
std::function<bool(RunStep &)> NotShowing(const char *title);
std::function<bool(RunStep &)> MenuOpen();

// Actions.
std::function<void(RunStep &)> Type(const std::string &text);  // each byte as a key
std::function<void(RunStep &)> Press(unsigned virtualKey, const char *text = "");
std::function<void(RunStep &)> ClickTagline(int button = 1);
std::function<void(RunStep &)> Note(const std::string &note);

// Opens the context menu and picks an item by its underlined letter.
std::vector<ScriptStep> Choose(const std::string &letter);
// One script after the other.
std::vector<ScriptStep> operator+(std::vector<ScriptStep> first,
                                  const std::vector<ScriptStep> &then);
