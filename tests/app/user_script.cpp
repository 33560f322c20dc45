/*
 * Builds scripted users for TaglineRun::Run out of small steps, each an action with an optional
 * condition. The other functions supply conditions and actions as closures, and Scripted strings
 * the steps into one function called at each wait.
 */
#include "tests/app/user_script.h"

#include <memory>

#include "platform/win32.h"

// A step without a condition acts at the next wait. One whose condition fails is tried again at
// the following wait and holds back the steps behind it.
std::function<void(RunStep &)> Scripted(std::vector<ScriptStep> steps)
{
    // Shared, so that copies of the returned function keep one common position.
    auto next = std::make_shared<size_t>(0);
    auto all = std::make_shared<std::vector<ScriptStep>>(std::move(steps));
    // One step a wait, so that the program has taken the input of one step
    // before the next looks at the screen.
    return [next, all](RunStep &step) {
        if (*next >= all->size()) return;
        ScriptStep &current = (*all)[*next];
        if (current.ready && !current.ready(step)) return;
        ++*next;
        current.act(step);
    };
}

namespace {

bool Shows(const RunScreen &screen, const std::string &title)
{
    for (const auto *state : screen.Stack()) {
        const bool taglineWindow = state->width == 600 && state->height == 50;
        if (state->title == title && !taglineWindow) return true;
    }
    return false;
}

}  // namespace

// Keeps the pointer and not the text, so the title must outlive the script, as a literal does.
std::function<bool(RunStep &)> Showing(const char *title)
{
    return [title](RunStep &step) { return Shows(step.screen, title); };
}

// Also true before the box has ever appeared.
std::function<bool(RunStep &)> NotShowing(const char *title)
{
    return [title](RunStep &step) { return !Shows(step.screen, title); };
}

std::function<bool(RunStep &)> MenuOpen()
{
    return [](RunStep &step) {
        for (const auto *state : step.screen.Stack()) {
            if (state->kind == display::WindowKind::Popup) return true;
        }
        return false;
    };
}

std::function<void(RunStep &)> Type(const std::string &text)
{
    return [text](RunStep &step) {
        for (char c : text) {
            const char typed[2] = {c, '\0'};
            const unsigned char byte = static_cast<unsigned char>(c);
            // Letters go by their capital's code: 'a' gives 65, while '7' stays 55.
            const unsigned key = byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte;
            step.screen.Key(key, typed);
        }
    };
}

std::function<void(RunStep &)> Press(unsigned virtualKey, const char *text)
{
    return [virtualKey, text](RunStep &step) { step.screen.Key(virtualKey, text); };
}

std::function<void(RunStep &)> ClickTagline(int button)
{
    return [button](RunStep &step) {
        step.screen.Click(RunStep::kClientLeft + 100, RunStep::kClientTop + 10, button);
    };
}

std::function<void(RunStep &)> Note(const std::string &note)
{
    return [note](RunStep &step) { step.Note(note); };
}

// The letter waits for the menu, since typed into the tagline window it would close it.
std::vector<ScriptStep> Choose(const std::string &letter)
{
    return {{nullptr, ClickTagline(3)}, {MenuOpen(), Type(letter)}};
}

std::vector<ScriptStep> operator+(std::vector<ScriptStep> first,
                                  const std::vector<ScriptStep> &then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}
