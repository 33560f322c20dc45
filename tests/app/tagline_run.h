// A whole run of the program in a child process of its own, on a headless
// display of 1024 × 768 (or another size and scale) with a virtual clock, driven by a scripted
// user: the program's state is process-wide, as its one real run per process expects, and the
// exit-time save happens for real.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/headless_backend.h"
#include "tests/app/program_calls.h"
#include "tests/support/temp_folder.h"

// The screen of a run: remembers when the tagline window was first painted
// and how the window manager last waited.
class RunScreen : public display::HeadlessBackend {
public:
    void PutPixels(display::NativeWindow window, const uint32_t *pixels, int stride, int x, int y,
                   int width, int height) override;
    bool NextEvent(display::Event *event, int timeoutMs) override;

    // The visible native window with this title that was created last, or 0.
    display::NativeWindow Titled(const char *title) const;

    int64_t firstPaintMs = -1;  // virtual time of the tagline window's first pixels
    int lastWaitTimeoutMs = 0;  // negative: no timer was due
};

// What the scripted user sees each time the program is about to wait.
struct RunStep {
    RunScreen &screen;
    int number;  // 0 for the first wait
    // Records an observation for the test in the parent process.
    void Note(const std::string &note);
    // Where the tagline window's client area begins on the screen.
    static constexpr int kClientLeft = 213, kClientTop = 21;
};

struct RunOutcome {
    bool exited = false;  // the child ended through exit, not a signal
    int exitStatus = -1;
    std::vector<std::string> notes;
    int64_t firstPaintMs = -1;
    int64_t endedMs = -1;           // virtual time when the message loop ended
    bool windowStillShown = false;  // the tagline window was on the screen when the loop ended
    std::vector<ShownBox> boxes;    // every message box the program showed, in order
    std::string windowClass;        // the class registered, as ClassRegistered() tells it
    bool Noted(const std::string &note) const;
};

class TaglineRun {
public:
    TaglineRun();

    // Files of the run's folder: the data file beside the "executable", the
    // profile under the run's own configuration folder.
    std::string DataFilePath() const { return folder_.File("TAGLINES.TAG"); }
    std::string ProfilePath() const;
    std::string WriteFile(const std::string &name, const std::string &bytes) const;
    void WriteProfile(const std::string &text) const;
    std::string ReadProfile() const;

    // Runs later runs on a screen of this size in device pixels, scaled so
    // many times (see display::Backend::Scale), instead of 1024 × 768 at 100 %.
    void UseScreen(int width, int height, int scale) { screen_ = {width, height, scale}; }

    // Runs the program with this command tail; `user` is called in the child
    // each time the program is about to wait for input.
    RunOutcome Run(const std::string &commandTail, std::function<void(RunStep &)> user,
                   bool withResources = true) const;

    struct ScreenSize {
        int width = 1024, height = 768, scale = 1;
    };

private:
    TempFolder folder_;
    ScreenSize screen_;
};
