// Typing on a real X server in the keyboard layouts people use: the
// characters that reach a window as WM_CHAR, in the ANSI code page of the
// locale, and the virtual keys of their WM_KEYDOWN. Keys come from xdotool
// through XTEST, as from a keyboard; layouts are set with setxkbmap.
//
// The code page is chosen once a process, from the locale, so each case
// runs again in a process of its own with the locale of its row.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>

#include <string>
#include <vector>

#include "platform/display/x11_backend.h"
#include "platform/user/windows/window.h"
#include "platform/win32.h"
#include "tests/platform/display/private_x_server.h"
#include "tests/platform/display/x11_user.h"
#include "tests/support/case_name.h"
#include "tests/support/run_program.h"

namespace {

struct TypingCase {
    const char *name;
    const char *locale;                          // LC_ALL of the run
    std::vector<std::string> layout;             // setxkbmap's arguments
    std::vector<std::vector<std::string>> keys;  // xdotool commands, in order
    std::string characters;                      // the WM_CHAR bytes expected
    std::vector<unsigned> virtualKeys;  // WM_KEYDOWN codes but modifiers'; empty: not checked
};

void PrintTo(const TypingCase &row, std::ostream *out) { *out << row.name; }

// `xdotool key` presses the keys of the layout that have those symbols;
// `xdotool type` binds what the layout lacks to a spare key for a moment,
// longer with a longer delay, which leaves a busy machine time to read
// the binding while it lasts.
const TypingCase kTyping[] = {
    {"GermanUmlautsAndSharpS",
     "C.UTF-8",
     {"de"},
     {{"key", "G", "r", "udiaeresis", "ssharp", "e", "comma", "space", "Adiaeresis", "p", "f", "e",
       "l"}},
     "Grüße, Äpfel",
     {'G', 'R', VK_OEM_4, VK_OEM_MINUS, 'E', VK_OEM_COMMA, VK_SPACE, VK_OEM_7, 'P', 'F', 'E', 'L'}},
    {"GermanZAndYTrade", "C.UTF-8", {"de"}, {{"key", "z", "y"}}, "zy", {'Z', 'Y'}},
    {"GermanDeadAcuteThenE", "C.UTF-8", {"de"}, {{"key", "dead_acute", "e"}}, "é", {VK_PACKET}},
    {"GermanDeadCircumflexThenSpace",
     "C.UTF-8",
     {"de"},
     {{"key", "dead_circumflex", "space"}},
     "^",
     {}},
    {"UsInternationalDeadQuoteThenE",
     "C.UTF-8",
     {"us", "-variant", "intl"},
     {{"key", "dead_acute", "e"}},
     "é",
     {VK_PACKET}},
    {"ComposeQuoteE",
     "C.UTF-8",
     {"us", "-option", "compose:ralt"},
     {{"key", "Multi_key", "apostrophe", "e"}},
     "é",
     {VK_PACKET}},
    {"RussianLettersHaveTheCodesOfTheirPlaces",
     "C.UTF-8",
     {"ru"},
     {{"key", "Cyrillic_ZHE", "Cyrillic_u", "Cyrillic_ka"}},
     "Жук",
     {VK_OEM_1, 'E', 'R'}},
    // The key of KP_End types 1 while Num Lock is on.
    {"KeypadDigitWithNumLock",
     "C.UTF-8",
     {"us"},
     {{"key", "Num_Lock"}, {"key", "KP_End"}, {"key", "Num_Lock"}},
     "1",
     {VK_NUMLOCK, VK_NUMPAD1, VK_NUMLOCK}},
    {"KeypadWithoutNumLock", "C.UTF-8", {"us"}, {{"key", "KP_End"}}, "", {VK_END}},
    {"CharacterMissingFromTheLayout",
     "C.UTF-8",
     {"us"},
     {{"type", "--delay", "200", "Café"}},
     "Café",
     {'C', 'A', 'F', VK_PACKET}},
    {"Windows1252HoldsAnAccentedLetter",
     "C",
     {"us"},
     {{"type", "--delay", "200", "Café"}},
     "Caf\xe9",
     {}},
    {"Windows1252HoldsGermanLetters",
     "C",
     {"de"},
     {{"key", "G", "r", "udiaeresis", "ssharp", "e"}},
     "Gr\xfc\xdf"
     "e",
     {}},
    {"Windows1252TurnsCyrillicIntoQuestionMarks",
     "C",
     {"ru"},
     {{"key", "Cyrillic_ZHE", "Cyrillic_u", "Cyrillic_ka"}},
     "???",
     {VK_OEM_1, 'E', 'R'}},
    {"Windows1252DeadKey", "C", {"de"}, {{"key", "dead_acute", "e"}}, "\xe9", {}},
};

constexpr const char *kRunsInItsLocale = "JESTOMAT_TYPING_IN_LOCALE";

int RunTool(std::vector<std::string> words)
{
    words.insert(words.begin(), "/usr/bin/env");
    return RunProgram(words);
}

// Runs xdotool while the queue is served, as a program's loop runs while
// someone types: a spare key xdotool binds is bound only for a moment.
int TypeWhileServing(const std::vector<std::string> &command)
{
    // xdotool reads the text to type in its own locale's encoding.
    std::vector<std::string> words = {"env", "LC_ALL=C.UTF-8", "xdotool"};
    words.insert(words.end(), command.begin(), command.end());
    std::vector<char *> argv;
    for (std::string &word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "env", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (ended < 0) return -1;
        usleep(1000);
    }
}

std::string typed;
std::vector<unsigned> keyDowns;
bool ended = false;

LRESULT CALLBACK RecordTyping(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR && wParam == '\r')
        ended = true;
    else if (message == WM_CHAR)
        typed += static_cast<char>(wParam);
    if (message == WM_KEYDOWN && wParam != VK_SHIFT && wParam != VK_CONTROL && wParam != VK_MENU &&
        wParam != VK_RETURN)
        keyDowns.push_back(static_cast<unsigned>(wParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

// Serves the queue until the window has the X focus, as seen by another
// client, or 5 s have gone.
bool ServeUntilFocused(Display *other, display::NativeWindow native)
{
    for (int look = 0; look < 100; ++look) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        if (FocusOf(other) == native) return true;
        usleep(50000);
    }
    return false;
}

class X11Typing : public ::testing::TestWithParam<TypingCase> {
protected:
    // Types the row on a server of its own; runs in the row's locale.
    void TypeTheRow(const TypingCase &row)
    {
        PrivateXServer server;
        ASSERT_TRUE(server.Started());
        setenv("DISPLAY", server.Name().c_str(), 1);
        // Connected first: a server that loses its last client starts
        // afresh, with the default layout.
        std::unique_ptr<display::Backend> backend = display::OpenX11Display();
        ASSERT_NE(backend, nullptr);
        display::Install(backend.get());
        Display *other = XOpenDisplay(server.Name().c_str());
        ASSERT_NE(other, nullptr);
        std::vector<std::string> layout = {"setxkbmap"};
        layout.insert(layout.end(), row.layout.begin(), row.layout.end());
        ASSERT_EQ(RunTool(layout), 0);

        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = RecordTyping;
        windowClass.lpszClassName = "TypingRecorder";
        RegisterClassA(&windowClass);
        HWND window = CreateWindowExA(0, "TypingRecorder", "typing", WS_POPUP, 0, 0, 200, 100,
                                      nullptr, nullptr, nullptr, nullptr);
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
        display::NativeWindow native = LookUpWindow(window)->native;
        ASSERT_TRUE(ServeUntilFocused(other, native));

        for (const std::vector<std::string> &command : row.keys)
            ASSERT_EQ(TypeWhileServing(command), 0);
        ASSERT_EQ(TypeWhileServing({"key", "Return"}), 0);  // the end of the row

        SetTimer(window, 1, 50, nullptr);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        MSG message;
        while (!ended && std::chrono::steady_clock::now() < deadline &&
               GetMessageA(&message, nullptr, 0, 0)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        DestroyWindow(window);
        XCloseDisplay(other);
        display::Install(nullptr);

        EXPECT_TRUE(ended) << "the closing Enter never came";
        EXPECT_EQ(typed, row.characters);
        if (!row.virtualKeys.empty()) {
            EXPECT_EQ(keyDowns, row.virtualKeys);
        }
    }
};

TEST_P(X11Typing, TypesItsCharactersInTheCodePageOfTheLocale)
{
    if (!ProgramInstalled("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    const TypingCase &row = GetParam();
    if (getenv(kRunsInItsLocale) != nullptr) {
        TypeTheRow(row);
        return;
    }
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    std::string filter =
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    setenv(kRunsInItsLocale, "1", 1);
    setenv("LC_ALL", row.locale, 1);
    int code = RunProgram({"/proc/self/exe", filter});
    unsetenv(kRunsInItsLocale);
    unsetenv("LC_ALL");
    EXPECT_EQ(code, 0) << "the run in locale " << row.locale << " failed";
}

INSTANTIATE_TEST_SUITE_P(Layouts, X11Typing, testing::ValuesIn(kTyping), CaseName());

}  // namespace
