/*
 * Plays the part of a display server with two containers: a vector of window records in stacking
 * order and a queue of events. The window calls change the records directly and queue nothing,
 * while the pointer and key calls pick their target from the current stack, focus and grab and
 * append events that NextEvent hands out in order. Focus and grab are window ids with 0 for none,
 * and ids start at 1, so looking up 0 finds nothing. Pointers to records hold only until the
 * vector is rearranged, which creating, showing or destroying a window does.
 */
#include "platform/display/headless_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/display/session_end.h"

namespace display {

HeadlessBackend::HeadlessBackend(int screenWidth, int screenHeight)
    : monitors_{ScreenArea{0, 0, screenWidth, screenHeight}}
{
}

NativeWindow HeadlessBackend::Create(WindowKind kind, int x, int y, int width, int height,
                                     const char *title)
{
    NativeState state;
    state.id = nextId_++;
    state.kind = kind;
    state.title = title != nullptr ? title : "";
    windows_.push_back(state);
    // The record must be in the list by now, because Move finds it by id. It starts at 0 by 0, so
    // a positive size counts as a change and Move allocates the pixels.
    Move(state.id, x, y, width, height);
    return state.id;
}

void HeadlessBackend::SetTitle(NativeWindow window, const char *title)
{
    if (NativeState *state = Lookup(window)) state->title = title != nullptr ? title : "";
}

void HeadlessBackend::SetOwner(NativeWindow window, NativeWindow owner, bool modal)
{
    if (NativeState *state = Lookup(window)) {
        state->owner = owner;
        state->modal = modal;
    }
}

void HeadlessBackend::Move(NativeWindow window, int x, int y, int width, int height)
{
    NativeState *state = Lookup(window);
    if (state == nullptr) return;
    state->x = x;
    state->y = y;
    width = std::max(width, 0);
    height = std::max(height, 0);
    // A pure move keeps the pixels; a change of size replaces them with zeros, so the window has
    // to be painted again. Negative sizes are raised to 0 beforehand, as they would turn into huge
    // counts in size_t.
    if (width != state->width || height != state->height) {
        state->width = width;
        state->height = height;
        state->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    }
}

void HeadlessBackend::SetIcon(NativeWindow window, int width, int height, const uint32_t *pixels)
{
    NativeState *state = Lookup(window);
    if (state == nullptr || width <= 0 || height <= 0) return;
    state->iconWidth = width;
    state->iconHeight = height;
    state->icon.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
}

void HeadlessBackend::SetPointerShape(NativeWindow window, PointerShape shape)
{
    if (NativeState *state = Lookup(window)) state->pointer = shape;
}

void HeadlessBackend::Show(NativeWindow window, bool topmost, bool activate)
{
    NativeState *state = Lookup(window);
    if (state == nullptr) return;
    state->visible = true;
    state->topmost = topmost;
    // Raise reads the topmost flag to choose the place, so the flag is set first. It also shifts
    // the records, so the state pointer must not be used after this call.
    Raise(window);
    if (activate) focused_ = window;
}

void HeadlessBackend::Hide(NativeWindow window)
{
    NativeState *state = Lookup(window);
    if (state == nullptr) return;
    state->visible = false;
    if (focused_ == window) focused_ = 0;
    if (grabbed_ == window) grabbed_ = 0;
}

void HeadlessBackend::Destroy(NativeWindow window)
{
    // Clears the focus and the grab if this window holds them, so that later input is not aimed at
    // an id that no longer exists. The queued events that name the window go for the same reason.
    Hide(window);
    std::erase_if(windows_, [window](const NativeState &state) { return state.id == window; });
    std::erase_if(events_, [window](const Event &event) { return event.window == window; });
}

void HeadlessBackend::PutPixels(NativeWindow window, const uint32_t *pixels, int stride, int x,
                                int y, int width, int height)
{
    NativeState *state = Lookup(window);
    if (state == nullptr) return;
    // Clips the rectangle to the window: x = -5 with width 20 on a window 10 wide gives left 0 and
    // right min(15, 10) = 10. The source is indexed with the same row and column as the window, so
    // pixels points at the window's origin, not at the rectangle's corner.
    int left = std::max(x, 0), top = std::max(y, 0);
    int right = std::min(x + width, state->width), bottom = std::min(y + height, state->height);
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            state->pixels[static_cast<size_t>(row) * static_cast<size_t>(state->width) +
                          static_cast<size_t>(column)] =
                pixels[static_cast<size_t>(row) * static_cast<size_t>(stride) +
                       static_cast<size_t>(column)];
        }
    }
}

void HeadlessBackend::GrabPointer(NativeWindow window) { grabbed_ = window; }

void HeadlessBackend::UngrabPointer() { grabbed_ = 0; }

bool HeadlessBackend::NextEvent(Event *event, int timeoutMs)
{
    // The SessionEnd event joins the back of the queue, so input injected earlier is still
    // delivered first.
    if (TakeSessionEndSignal()) EndSession();
    // A zero timeout is a poll, which neither counts as a wait nor runs the handler. The queue is
    // tested again afterwards, so input that the handler injects is delivered by this same call.
    if (events_.empty() && timeoutMs != 0) {
        ++waits_;
        if (idle_) idle_();
    }
    if (!events_.empty()) {
        idleWaitsInARow_ = 0;
        *event = events_.front();
        events_.pop_front();
        return true;
    }
    if (timeoutMs < 0) {
        // The idle handler may have posted a message instead of injecting
        // input; the window manager looks again. Without a handler, or with
        // one that has stopped doing anything, the test would hang here.
        constexpr int kIdleLimit = 10000;
        // Only a delivered event restarts the count. With a handler, 9999 endless waits may return
        // false and the 10000th aborts; without one, the first aborts.
        if (idle_ && ++idleWaitsInARow_ < kIdleLimit) return false;
        std::fputs("headless display: waiting without end for input that no test injects\n",
                   stderr);
        std::abort();
    }
    // A finite wait that brings no event passes in full at once: a timeout of 5000 moves the clock
    // from 0 to 5000, and a poll adds 0.
    now_ += static_cast<uint64_t>(timeoutMs);
    return false;
}

uint64_t HeadlessBackend::NowMs() { return now_; }

const HeadlessBackend::NativeState *HeadlessBackend::Find(NativeWindow window) const
{
    for (const NativeState &state : windows_) {
        if (state.id == window) return &state;
    }
    return nullptr;
}

std::vector<const HeadlessBackend::NativeState *> HeadlessBackend::Stack() const
{
    std::vector<const NativeState *> stack;
    for (const NativeState &state : windows_) {
        if (state.visible) stack.push_back(&state);
    }
    return stack;
}

NativeWindow HeadlessBackend::WindowAt(int screenX, int screenY) const
{
    // Walks from the top of the stack down, so the first hit is the window seen at the point.
    // Right and bottom edges are exclusive: x = 10 with width 5 covers columns 10 to 14.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if (it->visible && screenX >= it->x && screenX < it->x + it->width && screenY >= it->y &&
            screenY < it->y + it->height)
            return it->id;
    }
    return 0;
}

uint32_t HeadlessBackend::PixelAt(NativeWindow window, int x, int y) const
{
    const NativeState *state = Find(window);
    // A missing window or a point outside it reads as 0, which a test cannot tell from a black
    // pixel.
    if (state == nullptr || x < 0 || y < 0 || x >= state->width || y >= state->height) return 0;
    return state->pixels[static_cast<size_t>(y) * static_cast<size_t>(state->width) +
                         static_cast<size_t>(x)];
}

void HeadlessBackend::MovePointer(int screenX, int screenY)
{
    QueuePointer(EventKind::Motion, screenX, screenY, 0);
}

void HeadlessBackend::PressButton(int screenX, int screenY, int button)
{
    if (focusOnClick_ && grabbed_ == 0) {
        const NativeState *clicked = Find(WindowAt(screenX, screenY));
        if (clicked != nullptr && clicked->kind != WindowKind::Popup && clicked->id != focused_) {
            // Both focus events are queued ahead of the press, so the program receives FocusLost,
            // FocusGained and ButtonDown in that order.
            if (focused_ != 0) QueueWindowEvent(EventKind::FocusLost, focused_);
            focused_ = clicked->id;
            QueueWindowEvent(EventKind::FocusGained, focused_);
        }
    }
    QueuePointer(EventKind::ButtonDown, screenX, screenY, button);
}

void HeadlessBackend::ReleaseButton(int screenX, int screenY, int button)
{
    QueuePointer(EventKind::ButtonUp, screenX, screenY, button);
}

void HeadlessBackend::Click(int screenX, int screenY, int button)
{
    PressButton(screenX, screenY, button);
    ReleaseButton(screenX, screenY, button);
}

void HeadlessBackend::Key(unsigned virtualKey, const char *text, unsigned modifiers)
{
    // The target is the window focused now, not at delivery, and with no focus QueueKey drops both
    // events. Only the press carries text, so nothing is typed twice.
    QueueKey(EventKind::KeyDown, focused_, virtualKey, text, modifiers);
    QueueKey(EventKind::KeyUp, focused_, virtualKey, "", modifiers);
}

void HeadlessBackend::RequestClose(NativeWindow window)
{
    QueueWindowEvent(EventKind::CloseRequest, window);
}

void HeadlessBackend::MoveAsWindowManager(NativeWindow window, int x, int y)
{
    NativeState *state = Lookup(window);
    if (state == nullptr) return;
    state->x = x;
    state->y = y;
    Event event{};
    event.kind = EventKind::Moved;
    event.window = window;
    event.placed = {x, y, state->width, state->height};
    events_.push_back(event);
}

void HeadlessBackend::FocusOtherProgram()
{
    if (focused_ == 0) return;
    QueueWindowEvent(EventKind::FocusLost, focused_);
    focused_ = 0;
}

void HeadlessBackend::EndSession() { QueueWindowEvent(EventKind::SessionEnd, 0); }

void HeadlessBackend::RequestExpose(NativeWindow window)
{
    QueueWindowEvent(EventKind::Exposed, window);
}

HeadlessBackend::NativeState *HeadlessBackend::Lookup(NativeWindow window)
{
    // Casting const away is sound here because the records are not const themselves and this
    // method is not const either.
    return const_cast<NativeState *>(Find(window));
}

void HeadlessBackend::Raise(NativeWindow window)
{
    auto it = std::find_if(windows_.begin(), windows_.end(),
                           [window](const NativeState &state) { return state.id == window; });
    if (it == windows_.end()) return;
    NativeState raised = std::move(*it);
    windows_.erase(it);
    // Top-most windows stay above the others; a raised ordinary window goes
    // just below them.
    auto place = windows_.end();
    // With the stack A, B, T from the bottom and only T top-most, raising A takes it out and
    // inserts it before T, giving B, A, T. Hidden windows keep their place in this order too.
    if (!raised.topmost) {
        place = std::find_if(windows_.begin(), windows_.end(),
                             [](const NativeState &state) { return state.topmost; });
    }
    windows_.insert(place, std::move(raised));
}

void HeadlessBackend::QueuePointer(EventKind kind, int screenX, int screenY, int button)
{
    NativeWindow target = grabbed_ != 0 ? grabbed_ : WindowAt(screenX, screenY);
    const NativeState *state = Find(target);
    if (state == nullptr) return;
    Event event{};
    event.kind = kind;
    event.window = target;
    // Coordinates are relative to the target's corner and can fall outside it during a grab: a
    // window at (100, 50) with the pointer at (90, 60) gets (-10, 10).
    event.x = screenX - state->x;
    event.y = screenY - state->y;
    event.rootX = screenX;
    event.rootY = screenY;
    event.button = button;
    events_.push_back(event);
}

void HeadlessBackend::QueueWindowEvent(EventKind kind, NativeWindow window)
{
    Event event{};
    event.kind = kind;
    event.window = window;
    events_.push_back(event);
}

void HeadlessBackend::QueueKey(EventKind kind, NativeWindow window, unsigned virtualKey,
                               const char *text, unsigned modifiers)
{
    if (window == 0) return;
    Event event{};
    event.kind = kind;
    event.window = window;
    event.virtualKey = virtualKey;
    event.text = text != nullptr ? text : "";
    event.modifiers = modifiers;
    events_.push_back(event);
}

}  // namespace display
