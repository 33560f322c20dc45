#include "app/tagline_window.h"

#include <cstdlib>

#ifdef _WIN32
#include "app/accessible_name.h"
#endif
#include "app/commands.h"
#include "app/program_state.h"
#include "app/tagline_layout.h"
#include "app/tagline_paint.h"
#include "app/window_resources.h"
#include "res/resource.h"
#include "settings/delay_setting.h"
#include "store/data_file_path.h"
#include "store/tagline_store.h"

namespace {

constexpr UINT_PTR kAutoExitTimer = 1;

// Fills the store from the text file named on the command line, or else
// from the data file.
bool FillStore()
{
    if (LaunchOptions.ImportPath == nullptr) return Taglines.LoadDataFile(DataFilePath) != 0;
    if (!Taglines.ImportText(LaunchOptions.ImportPath)) return false;
    // An imported collection is shown, not edited.
    EnableMenuItem(ContextMenu, IDM_ADD, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(ContextMenu, IDM_DELETE, MF_BYCOMMAND | MF_GRAYED);
    if (LaunchOptions.CreateDataFile) Taglines.Modified = 1;
    return true;
}

LRESULT OnCreate(HWND window)
{
    LoadDelaySetting();
    if (!LoadWindowResources(window)) return -1;
    if (!FillStore()) {
        MessageBoxA(window, "Error opening input file.", ProgramName, MB_ICONERROR);
        return -1;
    }
    Taglines.PickRandom(&DisplayText);
#ifdef _WIN32
    AnnounceTagline(window, DisplayText);
#endif
    // An imported collection has Delete grayed already.
    if (LaunchOptions.ImportPath == nullptr) UpdateDeleteItem();
    return 0;
}

void OnPaint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!TornDown) PaintTaglineWindow(dc);
    EndPaint(window, &paint);

    // The delay counts from the first paint; a timer the platform refuses
    // counts as started all the same.
    if (!Delay.NoAutoExit && !TimerStarted && !TornDown) {
        SetTimer(window, kAutoExitTimer, static_cast<UINT>(Delay.DelaySeconds) * 1000, nullptr);
        TimerStarted = true;
    }
}

// The window is not destroyed: the posted WM_DESTROY runs the teardown,
// whose quit message ends the loop.
void Dismiss(HWND window) { PostMessageA(window, WM_DESTROY, 0, 0); }

void OnTimer(HWND window)
{
    KillTimer(window, kAutoExitTimer);
    Dismiss(window);
}

void OnContextMenu(HWND window, LPARAM lParam)
{
    if (TornDown) return;
    // Once the menu has been opened the window no longer closes by itself.
    if (!Delay.NoAutoExit) KillTimer(window, kAutoExitTimer);

    POINT point = {static_cast<LONG>(LOWORD(lParam)), static_cast<LONG>(HIWORD(lParam))};
    ClientToScreen(window, &point);
    TrackPopupMenu(ContextMenu, TPM_CENTERALIGN, point.x, point.y, 0, window, nullptr);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

// The session ends: on Windows the process is ended after this returns,
// without its exit processing, so a modified collection is saved now.
void OnEndSession(WPARAM sessionEnds)
{
    if (sessionEnds) Taglines.SaveIfModified();
}

// A list given with CREATE that is longer than a data file may hold was
// shown, but it is not written at exit: the user is told so before the run
// ends, while the window that showed the list is still there to own the box.
void WarnOfAListTooLongToSave(HWND window)
{
    if (!Taglines.Modified || Taglines.Count <= TaglineCountLimit) return;
    static_assert(TaglineCountLimit == 10000, "the warning names the limit");
    MessageBoxA(window, "The list has more than 10000 lines, so the collection was left as it was.",
                ProgramName, MB_ICONWARNING);
}

void OnDestroy(HWND window)
{
    if (TornDown) return;
    TornDown = true;

    if (!Delay.NoAutoExit) KillTimer(window, kAutoExitTimer);
    WarnOfAListTooLongToSave(window);
#ifdef _WIN32
    ForgetAnnouncedTagline(window);
#endif
    std::free(DisplayText);
    DisplayText = nullptr;
    std::free(LaunchOptions.ImportPath);
    LaunchOptions.ImportPath = nullptr;
    ReleaseWindowResources();
    PostQuitMessage(0);
}

}  // namespace

void RegisterTaglineWindowClass(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = TaglineWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, ProgramName);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    windowClass.lpszClassName = ProgramName;
    RegisterClassA(&windowClass);
}

int RunTaglineWindow()
{
    HWND window = CreateWindowExA(0, ProgramName, ProgramName, WS_POPUPWINDOW, 0, 0, 0, 0, nullptr,
                                  nullptr, AppInstance, nullptr);
    if (window == nullptr) return 0;

    // Shown, top-most and active in one call, so that typed keys reach it.
    // The desktop is the primary monitor, whose corner is the screen's
    // origin on Windows but may lie elsewhere on other screens.
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    SetWindowPos(window, HWND_TOPMOST, desktop.left + WindowLeft(desktop.right - desktop.left),
                 desktop.top + kWindowTop, kWindowWidth, kWindowHeight, SWP_SHOWWINDOW);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

LRESULT CALLBACK TaglineWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(window);
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_CHAR:
    case WM_LBUTTONUP:
        Dismiss(window);
        return 0;
    case WM_TIMER:
        OnTimer(window);
        return 0;
    case WM_RBUTTONUP:
        OnContextMenu(window, lParam);
        return 0;
    case WM_COMMAND:
        CarryOutCommand(window, wParam);
        return 0;
    case WM_ENDSESSION:
        OnEndSession(wParam);
        return 0;
    case WM_DESTROY:
        OnDestroy(window);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
