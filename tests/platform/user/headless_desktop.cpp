/*
 * Gives each test an in-memory display, a window class whose procedure logs what it gets, and a
 * script of user actions. SetUp installs the display before any window is made, and TearDown
 * removes it after the last one is gone. Messages go to the log, then to the test's handler, then
 * to DefWindowProcA.
 */
#include "tests/platform/user/headless_desktop.h"

#include "platform/user/windows/window.h"

std::vector<RecordedMessage> HeadlessDesktop::log;
std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> HeadlessDesktop::handler;

namespace {

// A handler returns this to pass the message on to DefWindowProcA, so it can't be used as a real
// result.
constexpr LRESULT kNotHandled = -2;

}  // namespace

LRESULT CALLBACK HeadlessDesktop::Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    log.push_back(RecordedMessage{window, message, wParam, lParam});
    if (handler) {
        LRESULT result = handler(window, message, wParam, lParam);
        if (result != kNotHandled) return result;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void HeadlessDesktop::SetUp()
{
    display::Install(&screen);
    log.clear();
    handler = nullptr;
    // Registered once: the class outlives the test that registered it.
    if (FindWindowClass(kClassName) == nullptr) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Record;
        windowClass.lpszClassName = kClassName;
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        ASSERT_NE(RegisterClassA(&windowClass), 0);
    }
}

void HeadlessDesktop::TearDown()
{
    // Cleared first, since destroying windows sends messages and the handler may refer to locals
    // of the finished test.
    handler = nullptr;
    while (!AllWindows().empty()) DestroyWindow(AllWindows().front()->handle);
    MSG message;
    // Removes what is left in the queue, a WM_QUIT included, so the next test starts with none.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {}
    display::Install(nullptr);
}

HWND HeadlessDesktop::MakeWindow(DWORD style, int x, int y, int width, int height, HWND parent,
                                 DWORD exStyle)
{
    return CreateWindowExA(exStyle, kClassName, "Test window", style, x, y, width, height, parent,
                           nullptr, nullptr, nullptr);
}

HWND HeadlessDesktop::ShowTaglineLike()
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 212, 20, 600, 50);
    SetWindowPos(window, HWND_TOPMOST, 212, 20, 600, 50, SWP_SHOWWINDOW);
    return window;
}

std::vector<RecordedMessage> HeadlessDesktop::Received(UINT message) const
{
    std::vector<RecordedMessage> found;
    for (const RecordedMessage &entry : log) {
        if (entry.message == message) found.push_back(entry);
    }
    return found;
}

std::vector<MSG> HeadlessDesktop::DrainQueue()
{
    std::vector<MSG> taken;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        taken.push_back(message);
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return taken;
}

display::NativeWindow HeadlessDesktop::NativeOf(HWND window) const
{
    WindowObject *object = LookUpWindow(window);
    // A child has no native window of its own here, so it answers with its top-level window's; 0
    // means no such window.
    return object != nullptr ? TopLevelOf(object)->native : 0;
}

void HeadlessDesktop::Script(std::vector<std::function<void()>> steps)
{
    steps_ = std::move(steps);
    nextStep_ = 0;
    screen.OnIdle([this] {
        // Advances before the call: a step that opens a message box stays inside it while the
        // box's loop goes idle, and the following step must run then. A step must not call Script,
        // which would replace the list it is running from.
        if (nextStep_ < steps_.size()) steps_[nextStep_++]();
    });
}
