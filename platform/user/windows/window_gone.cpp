/*
 * Keeps one process-wide list of function pointers and runs them in the order they were added.
 */
#include "platform/user/windows/window_gone.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<WindowGoneHook> &Hooks()
{
    static std::vector<WindowGoneHook> hooks;
    return hooks;
}

}  // namespace

void CallWhenAWindowGoes(WindowGoneHook hook)
{
    std::vector<WindowGoneHook> &hooks = Hooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void TellThatWindowWent(HWND window)
{
    // A hook must not add another from here: push_back may move the vector under this loop.
    for (WindowGoneHook hook : Hooks()) hook(window);
}
