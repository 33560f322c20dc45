// A fixture for window manager tests: a headless display of 1024 × 768
// installed for the test, a window class whose procedure records every
// message it gets, and a clean queue and no windows afterwards.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/display/headless_backend.h"
#include "platform/win32.h"

struct RecordedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class HeadlessDesktop : public ::testing::Test {
protected:
    static constexpr const char *kClassName = "Recorder";

    void SetUp() override;
    void TearDown() override;

    // A window of the recording class; shown with `show`.
    HWND MakeWindow(DWORD style, int x, int y, int width, int height, HWND parent = nullptr,
                    DWORD exStyle = 0);
    // A window placed and shown as the program's tagline window is: a
    // bordered, top-most 600 × 50 popup at (212, 20).
    HWND ShowTaglineLike();
    // The recorded messages of one kind, in order.
    std::vector<RecordedMessage> Received(UINT message) const;
    // Messages the queue holds now, taken without waiting and dispatched.
    std::vector<MSG> DrainQueue();
    display::NativeWindow NativeOf(HWND window) const;
    // A scripted user: runs the next step each time the window manager
    // waits for input (inside modal loops as well).
    void Script(std::vector<std::function<void()>> steps);

    display::HeadlessBackend screen;
    static std::vector<RecordedMessage> log;
    // What the recording procedure does with a message before it lets
    // DefWindowProcA have it; a value other than -2 is returned instead.
    static std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> handler;

private:
    std::vector<std::function<void()>> steps_;
    size_t nextStep_ = 0;
    static LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
