// GetMessageA, PeekMessageA, PostMessageA, SendMessageA, PostQuitMessage
// and DispatchMessageA.
#include <chrono>
#include <deque>
#include <thread>

#include "platform/user/input/input.h"
#include "platform/user/windows/desktop_scale.h"
#include "platform/user/windows/paint.h"
#include "platform/user/messages/session_end.h"
#include "platform/user/messages/timers.h"
#include "platform/user/windows/window.h"

namespace {

// These messages carry their time and pointer position from the moment of posting.
std::deque<MSG> posted;
// Raw events; TakeInput turns them into messages only when they are looked at.
std::deque<display::Event> input;
// A flag and not a queued message, so WM_QUIT waits until no posted message passes the filter, and
// repeated requests merge into one.
bool quitPending = false;
int quitCode = 0;

// Both bounds are inclusive, and 0 with 0 means no filter.
bool InRange(UINT message, UINT filterMin, UINT filterMax)
{
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

bool Passes(const MSG &message, HWND filter, UINT filterMin, UINT filterMax)
{
    return (filter == nullptr || message.hwnd == filter) &&
           InRange(message.message, filterMin, filterMax);
}

bool TakeFrom(std::deque<MSG> *queue, MSG *message, HWND filter, UINT filterMin, UINT filterMax,
              bool remove)
{
    // Unlike input, posted messages that do not pass are stepped over and keep their place and
    // order.
    for (auto it = queue->begin(); it != queue->end(); ++it) {
        if (!Passes(*it, filter, filterMin, filterMax)) continue;
        *message = *it;
        // Erasing invalidates the iterator, so the message is copied before and the loop is left
        // right after.
        if (remove) queue->erase(it);
        return true;
    }
    return false;
}

// Takes every event the display holds into the queue, without waiting.
void PumpDisplayEvents()
{
    display::Backend *backend = display::Current();
    if (backend == nullptr) return;
    display::Event event;
    while (backend->NextEvent(&event, 0)) input.push_back(ProgramEvent(event));
}

// Waits for the display's next event, at most timeoutMs (negative: no
// limit), and queues it.
void WaitForDisplayEvent(int timeoutMs)
{
    display::Backend *backend = display::Current();
    if (backend == nullptr) {
        // Nothing can arrive without a display; only a timer can be waited for.
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs < 0 ? 1000 : timeoutMs));
        return;
    }
    display::Event event;
    if (backend->NextEvent(&event, timeoutMs)) input.push_back(ProgramEvent(event));
}

// Input is taken in order: when the next input message does not pass the
// filter, none behind it is looked at.
bool TakeInput(MSG *message, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
    while (!input.empty()) {
        display::Event event = input.front();
        if (event.kind == display::EventKind::SessionEnd) {
            EndSession();
            input.pop_front();
            continue;
        }
        MSG made;
        if (!MessageOfDisplayEvent(event, &made)) {
            input.pop_front();
            continue;
        }
        if (!Passes(made, filter, filterMin, filterMax)) return false;
        if (remove) input.pop_front();
        *message = made;
        return true;
    }
    return false;
}

MSG Stamped(MSG message)
{
    // A DWORD of milliseconds comes round to 0 after about 49.7 days, so times should be compared
    // by their difference.
    message.time = static_cast<DWORD>(ClockMs());
    message.pt = PointerPosition();
    return message;
}

// One look at every source in order of priority; with `wait`, blocks in the
// display until something arrives or the next timer is due.
bool Fetch(MSG *message, HWND filter, UINT filterMin, UINT filterMax, bool remove, bool wait)
{
    // Each pass starts again at the top, so after a wait posted messages and the quit still come
    // before input.
    for (;;) {
        if (TakeFrom(&posted, message, filter, filterMin, filterMax, remove)) return true;
        if (quitPending) {
            // WM_QUIT passes every filter, so that any loop ends on it.
            *message = Stamped(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0, 0, {0, 0}});
            // A peek that does not remove leaves the quit pending for the next call.
            if (remove) quitPending = false;
            return true;
        }
        // Has to come before TakeInput, so that fresh events are seen in this pass and not after a
        // wait.
        PumpDisplayEvents();
        if (TakeInput(message, filter, filterMin, filterMax, remove)) return true;
        // The range is tested first, so no paint is fetched for a caller that does not want one.
        if (InRange(WM_PAINT, filterMin, filterMax) && FetchPaintMessage(message, filter)) {
            *message = Stamped(*message);
            return true;
        }
        bool timersPass = InRange(WM_TIMER, filterMin, filterMax);
        if (timersPass && FetchDueTimer(message, filter, ClockMs(), remove)) {
            *message = Stamped(*message);
            return true;
        }
        // Taking input may have ended the session, which posts the quit.
        if (quitPending) continue;
        // Nothing is left to do: what was drawn goes to the screen.
        PresentSurfaces();
        if (!wait) return false;
        // -1 means that no timer limits the wait: either the filter shuts WM_TIMER out or no
        // matching timer is set. A timer already due gives 0.
        WaitForDisplayEvent(timersPass ? MillisecondsToNextTimer(filter, ClockMs()) : -1);
    }
}

}  // namespace

BOOL WINAPI GetMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax)
{
    // The BOOL has a third value, -1 for an error, so a loop should test for more than 0, as
    // NextModalMessage does.
    if (message == nullptr) return -1;
    if (window != nullptr && LookUpWindow(window) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    // With `wait` set, Fetch returns only once it has a message, so its result needs no test.
    Fetch(message, window, filterMin, filterMax, true, true);
    return message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax,
                         UINT removeFlags)
{
    if (message == nullptr) return FALSE;
    return Fetch(message, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0, false)
               ? TRUE
               : FALSE;
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window != nullptr && LookUpWindow(window) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    posted.push_back(Stamped(MSG{window, message, wParam, lParam, 0, {0, 0}}));
    return TRUE;
}

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowObject *target = LookUpWindow(window);
    if (target == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // Calls the procedure directly, past the queue, so it has run by the time this returns.
    return CallProcedure(target, message, wParam, lParam);
}

void WINAPI PostQuitMessage(int exitCode)
{
    // Nothing is queued; a second call before the quit is taken only replaces the exit code.
    quitPending = true;
    quitCode = exitCode;
}

LRESULT WINAPI DispatchMessageA(const MSG *message)
{
    if (message == nullptr) return 0;
    // FetchDueTimer puts the timer's callback in lParam. Such a timer goes to the callback and not
    // to a window procedure, so it also works without a window.
    if (message->message == WM_TIMER && message->lParam != 0) {
        auto procedure = reinterpret_cast<TIMERPROC>(message->lParam);
        procedure(message->hwnd, WM_TIMER, message->wParam, message->time);
        return 0;
    }
    WindowObject *target = LookUpWindow(message->hwnd);
    // The window may have been destroyed after its message was queued; the message is then
    // dropped.
    if (target == nullptr) return 0;
    return CallProcedure(target, message->message, message->wParam, message->lParam);
}

LRESULT WINAPI CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                               LPARAM lParam)
{
    if (procedure == nullptr) return 0;
    return procedure(window, message, wParam, lParam);
}
