// SetTimer and KillTimer.
#include "platform/user/messages/timers.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/display/display.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_gone.h"

namespace {

// The documented limits of a timer's period.
constexpr UINT kMinimumPeriod = 10;
constexpr UINT kMaximumPeriod = 0x7FFFFFFF;

struct Timer {
    HWND window;
    UINT_PTR id;
    UINT period;
    uint64_t due;
    TIMERPROC procedure;
};

std::vector<Timer> timers;
// Ids of timers without a window are chosen here, from the top down, so
// that they do not meet the small ids of a window's timers.
UINT_PTR nextThreadTimerId = 0x7FFF;

Timer *Find(HWND window, UINT_PTR id)
{
    for (Timer &timer : timers) {
        if (timer.window == window && timer.id == id) return &timer;
    }
    return nullptr;
}

// A destroyed window's timers end with it.
void KillTimersOf(HWND window)
{
    std::erase_if(timers, [window](const Timer &timer) { return timer.window == window; });
}

}  // namespace

UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC procedure)
{
    display::Backend *backend = display::Current();
    if (backend == nullptr) return 0;
    if (window != nullptr && LookUpWindow(window) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (window == nullptr) {
        if (id == 0 || Find(nullptr, id) == nullptr) {
            while (Find(nullptr, nextThreadTimerId) != nullptr) --nextThreadTimerId;
            id = nextThreadTimerId--;
        }
    }
    CallWhenAWindowGoes(KillTimersOf);
    UINT period = std::clamp(elapseMs, kMinimumPeriod, kMaximumPeriod);
    uint64_t due = backend->NowMs() + period;
    if (Timer *existing = Find(window, id)) {
        // Setting a running timer again starts its period anew.
        *existing = Timer{window, id, period, due, procedure};
    } else {
        timers.push_back(Timer{window, id, period, due, procedure});
    }
    // With a window, success is any non-zero value, even for the id 0.
    return id != 0 ? id : 1;
}

BOOL WINAPI KillTimer(HWND window, UINT_PTR id)
{
    auto found = std::find_if(timers.begin(), timers.end(), [&](const Timer &timer) {
        return timer.window == window && timer.id == id;
    });
    if (found == timers.end()) return FALSE;
    timers.erase(found);
    return TRUE;
}

bool FetchDueTimer(MSG *message, HWND filter, uint64_t now, bool remove)
{
    Timer *earliest = nullptr;
    for (Timer &timer : timers) {
        if (timer.due > now || (filter != nullptr && timer.window != filter)) continue;
        if (earliest == nullptr || timer.due < earliest->due) earliest = &timer;
    }
    if (earliest == nullptr) return false;
    *message = MSG{};
    message->hwnd = earliest->window;
    message->message = WM_TIMER;
    message->wParam = earliest->id;
    message->lParam = reinterpret_cast<LPARAM>(earliest->procedure);
    if (remove) {
        // One WM_TIMER stands for every period that passed meanwhile.
        earliest->due += earliest->period;
        if (earliest->due <= now) earliest->due = now + earliest->period;
    }
    return true;
}

int MillisecondsToNextTimer(HWND filter, uint64_t now)
{
    uint64_t due = UINT64_MAX;
    for (const Timer &timer : timers) {
        if (filter == nullptr || timer.window == filter) due = std::min(due, timer.due);
    }
    if (due == UINT64_MAX) return -1;
    if (due <= now) return 0;
    return static_cast<int>(std::min<uint64_t>(due - now, INT_MAX));
}
