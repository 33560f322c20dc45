// A display that exists only in memory, for in-process tests: native windows
// keep their place, stacking and pixels where a test can read them; input is
// injected by the test; time is a virtual clock that moves only when the
// window manager waits, so a five-second timer fires at once.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/display.h"

namespace display {

class HeadlessBackend : public Backend {
public:
    struct NativeState {
        NativeWindow id = 0;
        WindowKind kind = WindowKind::Normal;
        int x = 0, y = 0, width = 0, height = 0;
        std::string title;
        bool visible = false;
        bool topmost = false;
        NativeWindow owner = 0;  // as SetOwner told it
        bool modal = false;
        std::vector<uint32_t> pixels;  // width × height, 0x00RRGGBB
        int iconWidth = 0, iconHeight = 0;
        std::vector<uint32_t> icon;  // as SetIcon gave it
        PointerShape pointer = PointerShape::Arrow;
    };

    // A screen of one monitor.
    explicit HeadlessBackend(int screenWidth = 1024, int screenHeight = 768);

    int Scale() override { return scale_; }
    std::vector<ScreenArea> Monitors() override { return monitors_; }
    NativeWindow Create(WindowKind kind, int x, int y, int width, int height,
                        const char *title) override;
    void SetTitle(NativeWindow window, const char *title) override;
    void SetOwner(NativeWindow window, NativeWindow owner, bool modal) override;
    void Move(NativeWindow window, int x, int y, int width, int height) override;
    void SetIcon(NativeWindow window, int width, int height, const uint32_t *pixels) override;
    void SetPointerShape(NativeWindow window, PointerShape shape) override;
    void Show(NativeWindow window, bool topmost, bool activate) override;
    void Hide(NativeWindow window) override;
    void Destroy(NativeWindow window) override;
    void PutPixels(NativeWindow window, const uint32_t *pixels, int stride, int x, int y, int width,
                   int height) override;
    void GrabPointer(NativeWindow window) override;
    void UngrabPointer() override;
    bool NextEvent(Event *event, int timeoutMs) override;
    uint64_t NowMs() override;
    void Beep() override { ++beeps_; }

    // A desktop scaled this many times (positions, sizes and pixels here stay
    // the screen's own).
    void SetScale(int scale) { scale_ = scale; }

    // Shows the screen on these monitors instead, the primary one first.
    void SetMonitors(std::vector<ScreenArea> monitors) { monitors_ = std::move(monitors); }

    // What the screen shows.
    const NativeState *Find(NativeWindow window) const;
    // The visible native windows from the bottom of the stack to its top.
    std::vector<const NativeState *> Stack() const;
    // The top visible native window at a screen point, 0 if none.
    NativeWindow WindowAt(int screenX, int screenY) const;
    // The pixel at window coordinates (x, y).
    uint32_t PixelAt(NativeWindow window, int x, int y) const;
    NativeWindow Focused() const { return focused_; }
    int Beeps() const { return beeps_; }
    NativeWindow Grabbed() const { return grabbed_; }

    // Input, delivered in order by NextEvent. Pointer events go to the grabbing
    // window, else to the window under the point; a point over no window is
    // lost, as a click on another program would be.
    void MovePointer(int screenX, int screenY);
    void PressButton(int screenX, int screenY, int button);
    void ReleaseButton(int screenX, int screenY, int button);
    void Click(int screenX, int screenY, int button = 1);
    // A key press and release on the focused window; `text` is what it types
    // (UTF-8).
    void Key(unsigned virtualKey, const char *text = "", unsigned modifiers = 0);
    // With a click-to-focus window manager, a press on one of its windows
    // (not a menu) that lacks the focus first moves the focus there, with
    // FocusLost and FocusGained events, whatever the program makes of it.
    // Off unless a test turns it on.
    void FocusOnClick(bool on) { focusOnClick_ = on; }
    void RequestClose(NativeWindow window);
    // A window manager (or the user through it) puts the window elsewhere,
    // and the display reports where.
    void MoveAsWindowManager(NativeWindow window, int x, int y);
    // Another program takes the focus.
    void FocusOtherProgram();
    // The end of the session, as a lost display reports it. A signal that
    // display::WatchSessionEndSignals catches is reported as well.
    void EndSession();
    void RequestExpose(NativeWindow window);

    // Called when the window manager is about to wait with no event queued;
    // it may inject input (the next step of a scripted user) or post a
    // message.
    void OnIdle(std::function<void()> handler) { idle_ = std::move(handler); }

    // How often the window manager waited (NextEvent with a non-zero timeout).
    int WaitCount() const { return waits_; }

private:
    NativeState *Lookup(NativeWindow window);
    void Raise(NativeWindow window);
    void QueuePointer(EventKind kind, int screenX, int screenY, int button);
    // An event that names only its window (close, expose, focus).
    void QueueWindowEvent(EventKind kind, NativeWindow window);
    void QueueKey(EventKind kind, NativeWindow window, unsigned virtualKey, const char *text,
                  unsigned modifiers);

    std::vector<ScreenArea> monitors_;
    int scale_ = 1;
    std::vector<NativeState> windows_;  // in stacking order, bottom first
    NativeWindow nextId_ = 1;
    NativeWindow focused_ = 0;
    NativeWindow grabbed_ = 0;
    bool focusOnClick_ = false;
    std::deque<Event> events_;
    std::function<void()> idle_;
    uint64_t now_ = 0;
    int waits_ = 0;
    int idleWaitsInARow_ = 0;
    int beeps_ = 0;
};

}  // namespace display
