// A whole run of the Windows program in a process of its own: the run probe
// (the program's WinMain, window and resources, with the calls that
// run_probe_hooks.cpp watches) copied into a fresh folder as jestomat.exe,
// beside its data file. The test drives it and reads it from its own process
// through the real API: its windows, their styles, rectangles, controls and
// texts, and the lines that the probe writes for each watched call. Every
// wait has a time limit, and a probe still running at the end is ended.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/test_profile.h"

class WindowsRun {
public:
    WindowsRun();
    ~WindowsRun();
    WindowsRun(const WindowsRun &) = delete;
    WindowsRun &operator=(const WindowsRun &) = delete;

    std::string DataFilePath() const { return folder_.File("TAGLINES.TAG"); }
    std::string WriteFile(const std::string &name, const std::string &bytes) const;
    // The "Delay" entry of the profile's "Jestomat" section, before the run.
    void SetDelay(const std::string &value) { profile_.Set("Jestomat", "Delay", value); }
    std::string Delay() const;

    // Starts the probe with this command tail, as `start` does when given
    // the show command (SW_SHOWDEFAULT: none), and waits until its tagline
    // window shows and has drawn the tagline; false when it does not.
    bool Start(const std::string &commandTail = "", WORD showCommand = SW_SHOWDEFAULT);
    // Starts it without waiting for a window, for the runs that show none.
    bool Launch(const std::string &commandTail = "", WORD showCommand = SW_SHOWDEFAULT);
    HWND Window() const { return window_; }

    // The probe's visible top-level window with this title, other than the
    // tagline window, once it shows; null when none shows in time.
    HWND WaitForWindow(const char *title);
    // Whether the window has gone (or is hidden) in time.
    bool WaitGone(HWND window);
    // The exit code once the probe ends; -1 when it does not end in time,
    // and it is then ended.
    int WaitExit(DWORD timeoutMs = 5000);
    bool Running() const;

    // The lines of the watched calls so far, and those of one kind.
    std::vector<std::string> Calls() const;
    std::vector<std::string> CallsOf(const std::string &kind) const;
    // Waits until there are more than `seen` lines of that kind, or the
    // probe ends; gives the last one, empty when none came.
    std::string WaitForCall(const std::string &kind, size_t seen = 0);

    // A key pressed and released, posted to `target`, or else to the window
    // that has the probe's keyboard focus, as the keyboard would; it goes
    // through the probe's own message loop, TranslateMessage and dialog
    // manager.
    void Press(UINT virtualKey, HWND target = nullptr);
    // Characters, each posted as the WM_CHAR that a key would make, in order.
    void Type(const std::string &text, HWND target = nullptr);
    // Waits until the probe's own message loop (not a dialog's) has taken
    // every message posted to the tagline window so far, and those that they
    // posted in turn; false when the probe's loop ended meanwhile.
    bool Settle();
    // The window with the probe's keyboard focus.
    HWND Focus() const;
    // Waits until the keyboard focus is on `window` or in it.
    bool WaitFocusIn(HWND window);
    // Opens the context menu with a right click and waits until it tracks.
    bool OpenMenu();
    // Opens the menu and picks an item by its underlined letter.
    bool Choose(char letter);

private:
    HWND FindWindowTitled(const char *title) const;

    TempFolder folder_;
    TestProfile profile_;
    PROCESS_INFORMATION process_ = {};
    HWND window_ = nullptr;
};

// Whether `condition` holds before the time one step of a run may take.
bool WaitUntil(const std::function<bool()> &condition);

// A window's text, read through WM_GETTEXT, which reaches across processes.
std::string TextOf(HWND window);
// A window's rectangle as "left,top widthxheight".
std::string RectOf(HWND window);
