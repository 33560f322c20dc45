/*
 * Drives a copy of the program from the test's own process: it starts the copy, posts keys and
 * clicks to its windows, and reads back those windows and the lines written to calls.txt. Launch
 * fills process_ and Start then fills window_, on which Settle and OpenMenu depend, so Start comes
 * first for them. Waits poll through WaitUntil, and those for a window or a line also stop once
 * the process has ended. The destructor ends a process that still runs.
 */
#include "tests/app/windows_run.h"

#include <filesystem>
#include <sstream>

namespace {

// What one wait may take: far more than any step of a run needs, so that a
// slow machine passes, yet a run that hangs fails in seconds.
constexpr DWORD kPatienceMs = 5000;
constexpr DWORD kPollMs = 10;

struct TitleSearch {
    const char *title;
    HWND skip;
    HWND found;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM parameter)
{
    auto *search = reinterpret_cast<TitleSearch *>(parameter);
    // The tagline window shares its caption with the message boxes, so a search by title alone
    // could stop at it.
    if (window == search->skip || !IsWindowVisible(window)) return TRUE;
    char title[128] = "";
    GetWindowTextA(window, title, sizeof title);
    if (std::string(title) != search->title) return TRUE;
    search->found = window;
    return FALSE;
}

BOOL CALLBACK MatchClass(HWND window, LPARAM parameter)
{
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    // Only a visible window counts, so Start goes on waiting while the window is created but not
    // yet shown.
    if (std::string(name) != "Jestomat" || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND *>(parameter) = window;
    return FALSE;
}

// The LPARAM of a key message: repeat count 1, the scan code from bit 16, and for a release bits
// 30 and 31 (was down, now goes up). With scan code 0x39 a press gives 0x00390001 and a release
// 0xC0390001.
LPARAM KeyParameter(UINT virtualKey, bool release)
{
    const UINT scan = MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
    return static_cast<LPARAM>(1 | (scan << 16) | (release ? 0xC0000000u : 0));
}

}  // namespace

bool WaitUntil(const std::function<bool()> &condition)
{
    const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
    for (;;) {
        // Tested before the clock, so the condition is tried at least once, and once more after
        // the last sleep.
        if (condition()) return true;
        if (GetTickCount64() >= deadline) return false;
        Sleep(kPollMs);
    }
}

WindowsRun::WindowsRun()
{
    std::filesystem::copy_file(RUN_PROBE_PATH, folder_.Path() / "jestomat.exe");
}

WindowsRun::~WindowsRun()
{
    if (process_.hProcess != nullptr) {
        if (Running()) {
            TerminateProcess(process_.hProcess, 1);
            // TerminateProcess returns before the process is gone, and its program file in folder_
            // stays locked until then.
            WaitForSingleObject(process_.hProcess, kPatienceMs);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
}

std::string WindowsRun::WriteFile(const std::string &name, const std::string &bytes) const
{
    return folder_.Write(name, bytes);
}

std::string WindowsRun::Delay() const
{
    char value[32] = "";
    GetProfileStringA("Jestomat", "Delay", "(none)", value, sizeof value);
    return value;
}

bool WindowsRun::Launch(const std::string &commandTail, WORD showCommand)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (showCommand != SW_SHOWDEFAULT) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = showCommand;
    }
    const std::string program = folder_.File("jestomat.exe");
    // CreateProcess wants a command line it may write to, hence a string of its own; the quotes
    // keep a folder name with blanks in one piece.
    std::string commandLine =
        "\"" + program + "\"" + (commandTail.empty() ? "" : " " + commandTail);
    return CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder_.Path().string().c_str(), &startup, &process_) != 0;
}

bool WindowsRun::Start(const std::string &commandTail, WORD showCommand)
{
    if (!Launch(commandTail, showCommand)) return false;
    WaitUntil([this] {
        EnumThreadWindows(process_.dwThreadId, MatchClass, reinterpret_cast<LPARAM>(&window_));
        return window_ != nullptr || !Running();
    });
    // Shown once its first paint has drawn the tagline.
    return window_ != nullptr && !WaitForCall("text").empty();
}

bool WindowsRun::Running() const
{
    return process_.hProcess != nullptr &&
           WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

HWND WindowsRun::FindWindowTitled(const char *title) const
{
    TitleSearch search{title, window_, nullptr};
    EnumThreadWindows(process_.dwThreadId, MatchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WindowsRun::WaitForWindow(const char *title)
{
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindWindowTitled(title)) != nullptr || !Running(); });
    return found;
}

bool WindowsRun::WaitGone(HWND window)
{
    return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); });
}

// The handle stays signalled after the end, so a second call gives the same code; after a time-out
// it would give 1.
int WindowsRun::WaitExit(DWORD timeoutMs)
{
    if (process_.hProcess == nullptr) return -1;
    if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, kPatienceMs);
        return -1;
    }
    DWORD code = 0;
    return GetExitCodeProcess(process_.hProcess, &code) ? static_cast<int>(code) : -1;
}

std::vector<std::string> WindowsRun::Calls() const
{
    std::istringstream text(TempFolder::Read(folder_.File("calls.txt")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> WindowsRun::CallsOf(const std::string &kind) const
{
    std::vector<std::string> lines;
    for (const std::string &line : Calls()) {
        // The blank keeps a kind from matching a longer one that begins with it.
        if (line.rfind(kind + " ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

std::string WindowsRun::WaitForCall(const std::string &kind, size_t seen)
{
    std::vector<std::string> lines;
    WaitUntil([&] {
        lines = CallsOf(kind);
        return lines.size() > seen || !Running();
    });
    // Decided by the last reading, so a line written just before the probe ended still counts.
    return lines.size() > seen ? lines.back() : std::string();
}

bool WindowsRun::Settle()
{
    // A release of a key that no keyboard has, whose dispatch the probe
    // notes: once it is taken, so is everything posted before it. A key
    // posts its character when it is taken, and the character the teardown's
    // WM_DESTROY: one round for each.
    constexpr UINT kMarker = VK_NONAME;
    const std::string marker = "key-up " + std::to_string(kMarker);
    auto markersSeen = [&] {
        size_t seen = 0;
        for (const std::string &line : CallsOf("key-up")) seen += line == marker;
        return seen;
    };
    for (int round = 0; round < 3; ++round) {
        // Counted before the post, so markers of earlier rounds and calls do not pass for this
        // one.
        const size_t seen = markersSeen();
        PostMessageA(window_, WM_KEYUP, kMarker, KeyParameter(kMarker, true));
        if (!WaitUntil([&] { return markersSeen() > seen || !Running(); }) || markersSeen() == seen)
            return false;
    }
    return Running();
}

HWND WindowsRun::Focus() const
{
    // GetFocus would tell only of the calling thread; this reaches the probe's, and fails unless
    // cbSize is set.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(process_.dwThreadId, &info) ? info.hwndFocus : nullptr;
}

void WindowsRun::Press(UINT virtualKey, HWND target)
{
    // The focus is read at this moment, not when the key is taken.
    if (target == nullptr) target = Focus();
    if (target == nullptr) target = window_;
    PostMessageA(target, WM_KEYDOWN, virtualKey, KeyParameter(virtualKey, false));
    PostMessageA(target, WM_KEYUP, virtualKey, KeyParameter(virtualKey, true));
}

// The characters are posted themselves: TranslateMessage would post the
// character of each key after everything posted meanwhile.
void WindowsRun::Type(const std::string &text, HWND target)
{
    if (target == nullptr) target = Focus();
    // Without the cast a byte such as 0xFC would be sign-extended where char is signed.
    for (char c : text) PostMessageA(target, WM_CHAR, static_cast<unsigned char>(c), 1);
}

bool WindowsRun::WaitFocusIn(HWND window)
{
    return WaitUntil([&] {
        HWND focus = Focus();
        return focus != nullptr && (focus == window || IsChild(window, focus));
    });
}

bool WindowsRun::OpenMenu()
{
    // Taken before the click, so an earlier opening of the menu does not count.
    const size_t opened = CallsOf("menu").size();
    PostMessageA(window_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(100, 10));
    PostMessageA(window_, WM_RBUTTONUP, 0, MAKELPARAM(100, 10));
    // The probe's line alone is not enough: keys reach the menu only once its own loop runs, which
    // GUI_INMENUMODE tells.
    return !WaitForCall("menu", opened).empty() && WaitUntil([this] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(process_.dwThreadId, &info) && (info.flags & GUI_INMENUMODE) != 0;
    });
}

bool WindowsRun::Choose(char letter)
{
    if (!OpenMenu()) return false;
    // VkKeyScanA gives the key in the low byte and the shift state in the high one, which is
    // dropped.
    Press(LOBYTE(VkKeyScanA(letter)), window_);
    return true;
}

std::string TextOf(HWND window)
{
    // Stays empty when the window does not answer in time.
    char text[256] = "";
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, kPatienceMs, nullptr);
    return text;
}

std::string RectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}
