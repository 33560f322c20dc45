// Every function of the layer that takes a handle, given one that names no
// live object of its kind: a closed handle, a closed handle whose slot now
// holds a live object of the same kind, a value that was never a handle, and
// a live handle of another kind. Each refuses it with its documented failure
// value (and, where it sets one, its last error), and the live object in the
// slot stays untouched. Then the contexts of a window that is gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/platform/handle_kinds.h"
#include "tests/support/case_name.h"

namespace {

// Crosses a table of calls with four ways in which a handle can be wrong, and runs one test for
// each pair. An entry of the table wraps one function, passes it the handle under test and
// supplies whatever else it needs from the objects in `live`, so that the handle is the only thing
// to refuse. The fixture makes the handle for the state, the test compares the result and the last
// error with the entry, and then it checks that the live objects survived. The table is built
// while tests are being registered, before `live` exists, so the entries may touch `live` only
// when they are called. The last test stands apart from the table and uses contexts that outlive
// their window.
enum class State {
    Closed,     // closed, its slot free
    Reused,     // closed, its slot holding a live object of the same kind
    Forged,     // a value that was never a handle
    OtherKind,  // a live handle of another kind
};

// A call's result as one number: handles and pointers by their value,
// unsigned results without sign extension.
template <typename T>
int64_t Result(T value)
{
    // Signedness decides what a failure looks like in the table: a DWORD of all ones becomes
    // 4294967295, while an int of -1 stays -1. An entry has to give its failure value in the form
    // that matches the function's return type.
    if constexpr (std::is_pointer_v<T>)
        return static_cast<int64_t>(reinterpret_cast<intptr_t>(value));
    else if constexpr (std::is_unsigned_v<T>)
        return static_cast<int64_t>(static_cast<uint64_t>(value));
    else
        return static_cast<int64_t>(value);
}

// GlobalFree fails by giving the handle back.
constexpr int64_t kTheHandle = INT64_MIN;
// A failure of all ones from a function with an unsigned 32-bit result, as Result gives it:
// 4294967295, not -1.
constexpr int64_t kAllOnes32 = 0xFFFFFFFF;

// One function and how it refuses a handle. A function that takes two handles has an entry for
// each of them, with a name that tells which one is under test.
struct ApiCase {
    const char *name;
    Kind kind;  // of the handle under test
    // Passes the handle in the place under test and gives the result through Result, so that
    // entries with different return types can share one table.
    std::function<int64_t(HANDLE)> call;
    // Compared with the result for equality. kTheHandle stands for the handle itself, which is not
    // known until the test runs.
    int64_t failure;
    DWORD error;  // 0 where the function sets no last error of its own
};

// Ends a dialog as soon as it is initialised, so that one opened by mistake cannot hang the test.
// Its result would then be 7, which differs from the 0 expected of a refusal.
INT_PTR CALLBACK EndAtOnce(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) EndDialog(dialog, 7);
    return FALSE;
}

// Arguments and outputs shared by the calls below. They are at namespace scope so that the lambdas
// reach them without captures, which could not outlive the building of the table. Values stay from
// one case to the next, so several entries set theirs again before the call.
char buffer[64];
DWORD count;
RECT rect;
POINT point;
SIZE size;
TEXTMETRICA metrics;
MSG message;
// Also used by the test of window contexts at the end, which gives EndPaint what BeginPaint wrote
// here.
PAINTSTRUCT paint;

// Gives the one table, built on the first call. It is static because each HandleCase keeps a
// pointer to its entry for the whole run, so the vector must not change once it has been built.
const std::vector<ApiCase> &ApiCases()
{
    static const std::vector<ApiCase> cases = {
        // Files and searches.
        {"ReadFile", Kind::File, [](HANDLE h) { return Result(ReadFile(h, buffer, 1, &count, nullptr)); }, 0,
         ERROR_INVALID_HANDLE},
        {"WriteFile", Kind::File, [](HANDLE h) { return Result(WriteFile(h, "x", 1, &count, nullptr)); }, 0,
         ERROR_INVALID_HANDLE},
        {"GetFileSize", Kind::File, [](HANDLE h) { return Result(GetFileSize(h, nullptr)); }, kAllOnes32,
         ERROR_INVALID_HANDLE},
        {"SetFilePointer", Kind::File, [](HANDLE h) { return Result(SetFilePointer(h, 0, nullptr, FILE_BEGIN)); },
         kAllOnes32, ERROR_INVALID_HANDLE},
        {"FlushFileBuffers", Kind::File, [](HANDLE h) { return Result(FlushFileBuffers(h)); }, 0,
         ERROR_INVALID_HANDLE},
        {"GetFinalPathNameByHandleA", Kind::File,
         [](HANDLE h) { return Result(GetFinalPathNameByHandleA(h, buffer, sizeof buffer, 0)); }, 0,
         ERROR_INVALID_HANDLE},
        {"CloseHandle", Kind::File, [](HANDLE h) { return Result(CloseHandle(h)); }, 0, ERROR_INVALID_HANDLE},
        {"FindNextFileA", Kind::Search, [](HANDLE h) { return Result(FindNextFileA(h, &found)); }, 0,
         ERROR_INVALID_HANDLE},
        {"FindClose", Kind::Search, [](HANDLE h) { return Result(FindClose(h)); }, 0, ERROR_INVALID_HANDLE},
        // Movable memory.
        {"GlobalLock", Kind::Memory, [](HANDLE h) { return Result(GlobalLock(h)); }, 0, ERROR_INVALID_HANDLE},
        {"GlobalUnlock", Kind::Memory, [](HANDLE h) { return Result(GlobalUnlock(h)); }, 0, ERROR_INVALID_HANDLE},
        {"GlobalReAlloc", Kind::Memory, [](HANDLE h) { return Result(GlobalReAlloc(h, 8, 0)); }, 0,
         ERROR_INVALID_HANDLE},
        {"GlobalSize", Kind::Memory, [](HANDLE h) { return Result(GlobalSize(h)); }, 0, ERROR_INVALID_HANDLE},
        {"GlobalFree", Kind::Memory, [](HANDLE h) { return Result(GlobalFree(h)); }, kTheHandle,
         ERROR_INVALID_HANDLE},
        // Device contexts.
        {"SelectObjectIntoTheContext", Kind::DeviceContext,
         [](HANDLE h) { return Result(SelectObject(As<HDC>(h), GetStockObject(BLACK_PEN))); }, 0, 0},
        {"DeleteDC", Kind::DeviceContext, [](HANDLE h) { return Result(DeleteDC(As<HDC>(h))); }, 0, 0},
        {"CreateCompatibleDC", Kind::DeviceContext, [](HANDLE h) { return Result(CreateCompatibleDC(As<HDC>(h))); },
         0, 0},
        {"CreateCompatibleBitmap", Kind::DeviceContext,
         [](HANDLE h) { return Result(CreateCompatibleBitmap(As<HDC>(h), 2, 2)); }, 0, 0},
        {"SetBkMode", Kind::DeviceContext, [](HANDLE h) { return Result(SetBkMode(As<HDC>(h), TRANSPARENT)); }, 0,
         0},
        {"SetBkColor", Kind::DeviceContext, [](HANDLE h) { return Result(SetBkColor(As<HDC>(h), 0)); },
         CLR_INVALID, 0},
        {"SetTextColor", Kind::DeviceContext, [](HANDLE h) { return Result(SetTextColor(As<HDC>(h), 0)); },
         CLR_INVALID, 0},
        {"SetTextAlign", Kind::DeviceContext, [](HANDLE h) { return Result(SetTextAlign(As<HDC>(h), 0)); },
         Result(static_cast<UINT>(GDI_ERROR)), 0},
        {"MoveToEx", Kind::DeviceContext, [](HANDLE h) { return Result(MoveToEx(As<HDC>(h), 0, 0, &point)); }, 0,
         0},
        {"LineTo", Kind::DeviceContext, [](HANDLE h) { return Result(LineTo(As<HDC>(h), 1, 1)); }, 0, 0},
        {"Rectangle", Kind::DeviceContext, [](HANDLE h) { return Result(Rectangle(As<HDC>(h), 0, 0, 2, 2)); }, 0,
         0},
        {"FillRectOnTheContext", Kind::DeviceContext,
         [](HANDLE h) {
             // Set on each call, since other entries write to the same rectangle.
             rect = RECT{0, 0, 2, 2};
             return Result(FillRect(As<HDC>(h), &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
         },
         0, 0},
        {"SetPixel", Kind::DeviceContext, [](HANDLE h) { return Result(SetPixel(As<HDC>(h), 0, 0, 0)); },
         kAllOnes32, 0},
        {"GetPixel", Kind::DeviceContext, [](HANDLE h) { return Result(GetPixel(As<HDC>(h), 0, 0)); },
         CLR_INVALID, 0},
        {"BitBltToTheContext", Kind::DeviceContext,
         [](HANDLE h) { return Result(BitBlt(As<HDC>(h), 0, 0, 1, 1, live->dc, 0, 0, SRCCOPY)); }, 0, 0},
        {"BitBltFromTheContext", Kind::DeviceContext,
         [](HANDLE h) { return Result(BitBlt(live->dc, 0, 0, 1, 1, As<HDC>(h), 0, 0, SRCCOPY)); }, 0, 0},
        {"TextOutA", Kind::DeviceContext, [](HANDLE h) { return Result(TextOutA(As<HDC>(h), 0, 0, "a", 1)); }, 0,
         0},
        {"GetTextExtentPointA", Kind::DeviceContext,
         [](HANDLE h) { return Result(GetTextExtentPointA(As<HDC>(h), "a", 1, &size)); }, 0, 0},
        {"GetTextMetricsA", Kind::DeviceContext,
         [](HANDLE h) { return Result(GetTextMetricsA(As<HDC>(h), &metrics)); }, 0, 0},
        {"DrawTextA", Kind::DeviceContext,
         [](HANDLE h) {
             rect = RECT{0, 0, 20, 20};
             return Result(DrawTextA(As<HDC>(h), "a", 1, &rect, 0));
         },
         0, 0},
        {"DrawEdge", Kind::DeviceContext,
         [](HANDLE h) {
             rect = RECT{0, 0, 20, 20};
             return Result(DrawEdge(As<HDC>(h), &rect, EDGE_RAISED, BF_RECT));
         },
         0, 0},
        {"DrawIconOnTheContext", Kind::DeviceContext,
         [](HANDLE h) {
             // A real icon made for this call leaves the context as the only argument to refuse.
             // The result is kept aside so that the icon can be destroyed whatever DrawIcon gave.
             HICON icon = NewIcon();
             const int64_t result = Result(DrawIcon(As<HDC>(h), 0, 0, icon));
             DestroyIcon(icon);
             return result;
         },
         0, 0},
        {"ReleaseDC", Kind::DeviceContext, [](HANDLE h) { return Result(ReleaseDC(live->window, As<HDC>(h))); }, 0,
         0},
        // GDI objects and icons.
        {"SelectObjectOfThePen", Kind::Pen, [](HANDLE h) { return Result(SelectObject(live->dc, h)); }, 0, 0},
        {"DeleteObject", Kind::Brush, [](HANDLE h) { return Result(DeleteObject(h)); }, 0, 0},
        {"FillRectWithTheBrush", Kind::Brush,
         [](HANDLE h) {
             rect = RECT{0, 0, 2, 2};
             return Result(FillRect(live->dc, &rect, As<HBRUSH>(h)));
         },
         0, 0},
        {"GetObjectA", Kind::Bitmap,
         [](HANDLE h) {
             // The buffer is large enough for a real bitmap's description, so a result of 0 comes
             // from the handle and not from the size.
             BITMAP description;
             return Result(GetObjectA(h, sizeof description, &description));
         },
         0, 0},
        {"CreatePatternBrush", Kind::Bitmap, [](HANDLE h) { return Result(CreatePatternBrush(As<HBITMAP>(h))); }, 0,
         0},
        {"DrawIcon", Kind::Icon, [](HANDLE h) { return Result(DrawIcon(live->dc, 0, 0, As<HICON>(h))); }, 0, 0},
        {"DestroyIcon", Kind::Icon, [](HANDLE h) { return Result(DestroyIcon(As<HICON>(h))); }, 0, 0},
        // Menus.
        {"GetSubMenu", Kind::Menu, [](HANDLE h) { return Result(GetSubMenu(As<HMENU>(h), 1)); }, 0, 0},
        {"DestroyMenu", Kind::Menu, [](HANDLE h) { return Result(DestroyMenu(As<HMENU>(h))); }, 0, 0},
        {"EnableMenuItem", Kind::Menu,
         [](HANDLE h) { return Result(EnableMenuItem(As<HMENU>(h), 0, MF_BYPOSITION | MF_GRAYED)); }, -1, 0},
        {"GetMenuState", Kind::Menu, [](HANDLE h) { return Result(GetMenuState(As<HMENU>(h), 0, MF_BYPOSITION)); },
         kAllOnes32, 0},
        {"GetMenuItemCount", Kind::Menu, [](HANDLE h) { return Result(GetMenuItemCount(As<HMENU>(h))); }, -1, 0},
        {"GetMenuItemID", Kind::Menu, [](HANDLE h) { return Result(GetMenuItemID(As<HMENU>(h), 0)); }, kAllOnes32,
         0},
        {"GetMenuStringA", Kind::Menu,
         [](HANDLE h) { return Result(GetMenuStringA(As<HMENU>(h), 0, buffer, sizeof buffer, MF_BYPOSITION)); }, 0,
         0},
        {"AppendMenuA", Kind::Menu, [](HANDLE h) { return Result(AppendMenuA(As<HMENU>(h), MF_STRING, 1, "a")); },
         0, 0},
        {"AppendMenuAOfTheSubmenu", Kind::Menu,
         [](HANDLE h) { return Result(AppendMenuA(live->menu, MF_POPUP, reinterpret_cast<UINT_PTR>(h), "a")); }, 0,
         0},
        {"TrackPopupMenu", Kind::Menu,
         [](HANDLE h) { return Result(TrackPopupMenu(As<HMENU>(h), 0, 0, 0, 0, live->window, nullptr)); }, 0, 0},
        // Windows.
        {"TrackPopupMenuForTheOwner", Kind::Window,
         [](HANDLE h) { return Result(TrackPopupMenu(live->menu, 0, 0, 0, 0, As<HWND>(h), nullptr)); }, 0, 0},
        {"CreateWindowExAInTheParent", Kind::Window,
         [](HANDLE h) {
             // WS_CHILD makes the handle the parent of the new window. The next entry passes it
             // with WS_POPUP, which makes it the owner, and both must fail with the same error.
             return Result(CreateWindowExA(0, kRecorderClass, "", WS_CHILD, 0, 0, 1, 1, As<HWND>(h),
                                           nullptr, nullptr, nullptr));
         },
         0, ERROR_INVALID_WINDOW_HANDLE},
        {"CreateWindowExAForTheOwner", Kind::Window,
         [](HANDLE h) {
             return Result(CreateWindowExA(0, kRecorderClass, "", WS_POPUP, 0, 0, 1, 1, As<HWND>(h),
                                           nullptr, nullptr, nullptr));
         },
         0, ERROR_INVALID_WINDOW_HANDLE},
        {"DestroyWindow", Kind::Window, [](HANDLE h) { return Result(DestroyWindow(As<HWND>(h))); }, 0,
         ERROR_INVALID_WINDOW_HANDLE},
        {"IsWindow", Kind::Window, [](HANDLE h) { return Result(IsWindow(As<HWND>(h))); }, 0, 0},
        {"IsWindowVisible", Kind::Window, [](HANDLE h) { return Result(IsWindowVisible(As<HWND>(h))); }, 0, 0},
        {"ShowWindow", Kind::Window, [](HANDLE h) { return Result(ShowWindow(As<HWND>(h), SW_SHOW)); }, 0, 0},
        {"SetWindowPos", Kind::Window,
         [](HANDLE h) { return Result(SetWindowPos(As<HWND>(h), nullptr, 0, 0, 1, 1, SWP_NOZORDER)); }, 0,
         ERROR_INVALID_WINDOW_HANDLE},
        {"SetWindowPosAfterTheWindow", Kind::Window,
         [](HANDLE h) {
             // The window to move is live, and its place and size are left alone, so only the
             // handle to insert after can make the call fail.
             return Result(SetWindowPos(live->window, As<HWND>(h), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
         },
         0, 0},
        {"MoveWindow", Kind::Window, [](HANDLE h) { return Result(MoveWindow(As<HWND>(h), 0, 0, 1, 1, FALSE)); }, 0,
         0},
        {"GetWindowRect", Kind::Window, [](HANDLE h) { return Result(GetWindowRect(As<HWND>(h), &rect)); }, 0,
         ERROR_INVALID_WINDOW_HANDLE},
        {"GetClientRect", Kind::Window, [](HANDLE h) { return Result(GetClientRect(As<HWND>(h), &rect)); }, 0, 0},
        {"ClientToScreen", Kind::Window, [](HANDLE h) { return Result(ClientToScreen(As<HWND>(h), &point)); }, 0, 0},
        {"ScreenToClient", Kind::Window, [](HANDLE h) { return Result(ScreenToClient(As<HWND>(h), &point)); }, 0, 0},
        {"GetParent", Kind::Window, [](HANDLE h) { return Result(GetParent(As<HWND>(h))); }, 0, 0},
        {"GetWindow", Kind::Window, [](HANDLE h) { return Result(GetWindow(As<HWND>(h), GW_OWNER)); }, 0, 0},
        {"IsChildOfTheWindow", Kind::Window, [](HANDLE h) { return Result(IsChild(As<HWND>(h), live->window)); }, 0,
         0},
        {"IsChildTheWindow", Kind::Window, [](HANDLE h) { return Result(IsChild(live->window, As<HWND>(h))); }, 0,
         0},
        {"EnableWindow", Kind::Window, [](HANDLE h) { return Result(EnableWindow(As<HWND>(h), FALSE)); }, 0, 0},
        {"IsWindowEnabled", Kind::Window, [](HANDLE h) { return Result(IsWindowEnabled(As<HWND>(h))); }, 0, 0},
        {"SetFocus", Kind::Window, [](HANDLE h) { return Result(SetFocus(As<HWND>(h))); }, 0, 0},
        {"SetActiveWindow", Kind::Window, [](HANDLE h) { return Result(SetActiveWindow(As<HWND>(h))); }, 0, 0},
        {"SetCapture", Kind::Window, [](HANDLE h) { return Result(SetCapture(As<HWND>(h))); }, 0, 0},
        {"GetWindowLongPtrA", Kind::Window,
         [](HANDLE h) { return Result(GetWindowLongPtrA(As<HWND>(h), GWLP_USERDATA)); }, 0, 0},
        {"SetWindowLongPtrA", Kind::Window,
         [](HANDLE h) { return Result(SetWindowLongPtrA(As<HWND>(h), GWLP_USERDATA, 1)); }, 0, 0},
        {"GetWindowLongA", Kind::Window, [](HANDLE h) { return Result(GetWindowLongA(As<HWND>(h), GWL_STYLE)); }, 0,
         0},
        {"SetWindowLongA", Kind::Window,
         [](HANDLE h) { return Result(SetWindowLongA(As<HWND>(h), GWL_EXSTYLE, WS_EX_TOPMOST)); }, 0, 0},
        {"SetWindowTextA", Kind::Window, [](HANDLE h) { return Result(SetWindowTextA(As<HWND>(h), "a")); }, 0, 0},
        {"GetWindowTextA", Kind::Window,
         [](HANDLE h) { return Result(GetWindowTextA(As<HWND>(h), buffer, sizeof buffer)); }, 0, 0},
        {"GetWindowTextLengthA", Kind::Window, [](HANDLE h) { return Result(GetWindowTextLengthA(As<HWND>(h))); }, 0,
         0},
        {"GetMessageA", Kind::Window,
         [](HANDLE h) {
             // GetMessageA waits while it finds no message. With one already posted, a call that
             // ignored the bad handle would return at once with another value instead of hanging.
             PostMessageA(live->window, WM_NULL, 0, 0);
             return Result(GetMessageA(&message, As<HWND>(h), 0, 0));
         },
         -1, ERROR_INVALID_WINDOW_HANDLE},
        {"PeekMessageA", Kind::Window,
         [](HANDLE h) {
             // PeekMessageA also gives 0 when nothing is waiting. The posted message makes sure
             // that a call that ignored the handle would find something and give a non-zero
             // result.
             PostMessageA(live->window, WM_NULL, 0, 0);
             return Result(PeekMessageA(&message, As<HWND>(h), 0, 0, PM_REMOVE));
         },
         0, 0},
        {"PostMessageA", Kind::Window, [](HANDLE h) { return Result(PostMessageA(As<HWND>(h), WM_NULL, 0, 0)); }, 0,
         ERROR_INVALID_WINDOW_HANDLE},
        {"SendMessageA", Kind::Window,
         [](HANDLE h) { return Result(SendMessageA(As<HWND>(h), WM_GETTEXTLENGTH, 0, 0)); }, 0, 0},
        {"DefWindowProcA", Kind::Window,
         [](HANDLE h) { return Result(DefWindowProcA(As<HWND>(h), WM_GETTEXTLENGTH, 0, 0)); }, 0, 0},
        {"CallWindowProcA", Kind::Window,
         [](HANDLE h) { return Result(CallWindowProcA(DefWindowProcA, As<HWND>(h), WM_GETTEXTLENGTH, 0, 0)); }, 0,
         0},
        {"SetTimer", Kind::Window, [](HANDLE h) { return Result(SetTimer(As<HWND>(h), 1, 100, nullptr)); }, 0,
         ERROR_INVALID_WINDOW_HANDLE},
        {"KillTimer", Kind::Window, [](HANDLE h) { return Result(KillTimer(As<HWND>(h), 1)); }, 0, 0},
        {"BeginPaint", Kind::Window, [](HANDLE h) { return Result(BeginPaint(As<HWND>(h), &paint)); }, 0, 0},
        // EndPaint has no failure: it always gives a non-zero value.
        {"EndPaint", Kind::Window,
         [](HANDLE h) {
             // Cleared so that EndPaint is not given a context that an earlier BeginPaint left in
             // the shared structure.
             paint = PAINTSTRUCT{};
             return Result(EndPaint(As<HWND>(h), &paint));
         },
         TRUE, 0},
        {"InvalidateRect", Kind::Window, [](HANDLE h) { return Result(InvalidateRect(As<HWND>(h), nullptr, TRUE)); },
         0, 0},
        {"ValidateRect", Kind::Window, [](HANDLE h) { return Result(ValidateRect(As<HWND>(h), nullptr)); }, 0, 0},
        {"UpdateWindow", Kind::Window, [](HANDLE h) { return Result(UpdateWindow(As<HWND>(h))); }, 0, 0},
        {"GetUpdateRect", Kind::Window, [](HANDLE h) { return Result(GetUpdateRect(As<HWND>(h), &rect, FALSE)); }, 0,
         0},
        {"GetDC", Kind::Window, [](HANDLE h) { return Result(GetDC(As<HWND>(h))); }, 0, 0},
        {"GetWindowDC", Kind::Window, [](HANDLE h) { return Result(GetWindowDC(As<HWND>(h))); }, 0, 0},
        // A box that wrongly opened would end at once on the quit message.
        {"MessageBoxA", Kind::Window,
         [](HANDLE h) {
             PostQuitMessage(0);
             return Result(MessageBoxA(As<HWND>(h), "text", "caption", MB_OK));
         },
         0, ERROR_INVALID_WINDOW_HANDLE},
        {"DialogBoxParamA", Kind::Window,
         [](HANDLE h) {
             // EndAtOnce closes a dialog that opened in spite of the bad owner, and its 7 would
             // then show up as a wrong result.
             return Result(DialogBoxParamA(GetModuleHandleA(nullptr), "AboutDialog", As<HWND>(h), EndAtOnce, 0));
         },
         0, ERROR_INVALID_WINDOW_HANDLE},
        {"EndDialog", Kind::Window, [](HANDLE h) { return Result(EndDialog(As<HWND>(h), 1)); }, 0, 0},
        {"DefDlgProcA", Kind::Window,
         [](HANDLE h) { return Result(DefDlgProcA(As<HWND>(h), WM_GETTEXTLENGTH, 0, 0)); }, 0, 0},
        {"IsDialogMessageA", Kind::Window,
         [](HANDLE h) {
             // Tab is a key that a dialog handles itself, so if the handle were taken for a dialog
             // the call could report the message as handled.
             message = MSG{live->window, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
             return Result(IsDialogMessageA(As<HWND>(h), &message));
         },
         0, 0},
        {"GetDlgItem", Kind::Window, [](HANDLE h) { return Result(GetDlgItem(As<HWND>(h), 1)); }, 0, 0},
        {"GetDlgCtrlID", Kind::Window, [](HANDLE h) { return Result(GetDlgCtrlID(As<HWND>(h))); }, 0, 0},
        {"SendDlgItemMessageA", Kind::Window,
         [](HANDLE h) { return Result(SendDlgItemMessageA(As<HWND>(h), 1, WM_GETTEXTLENGTH, 0, 0)); }, 0, 0},
        {"SetDlgItemTextA", Kind::Window, [](HANDLE h) { return Result(SetDlgItemTextA(As<HWND>(h), 1, "a")); }, 0,
         0},
        {"GetDlgItemTextA", Kind::Window,
         [](HANDLE h) { return Result(GetDlgItemTextA(As<HWND>(h), 1, buffer, sizeof buffer)); }, 0, 0},
        {"IsDlgButtonChecked", Kind::Window, [](HANDLE h) { return Result(IsDlgButtonChecked(As<HWND>(h), 1)); }, 0,
         0},
        {"CheckDlgButton", Kind::Window, [](HANDLE h) { return Result(CheckDlgButton(As<HWND>(h), 1, BST_CHECKED)); },
         0, 0},
        {"GetNextDlgTabItem", Kind::Window,
         [](HANDLE h) { return Result(GetNextDlgTabItem(As<HWND>(h), nullptr, FALSE)); }, 0, 0},
        {"MapDialogRect", Kind::Window, [](HANDLE h) { return Result(MapDialogRect(As<HWND>(h), &rect)); }, 0, 0},
    };
    return cases;
}

// The slot of a handle of the handle table: its bits below the generation.
uintptr_t SlotOf(HANDLE handle) { return reinterpret_cast<uintptr_t>(handle) & 0x3FFFF; }

// One test: an entry of the table and the state its handle is in. The entry is pointed to, not
// copied, and belongs to the static table.
struct HandleCase {
    std::string name;
    const ApiCase *api;
    State state;
};

// GoogleTest finds this by the argument's type and prints the name. Without it, the parameter
// would be shown as raw bytes.
void PrintTo(const HandleCase &c, std::ostream *os) { *os << c.name; }

// Pairs each entry with each state, giving names such as "ReadFile_Closed" and "ReadFile_Reused".
// It runs while tests are being registered, before any SetUp, so it must not make handles or read
// `live`.
std::vector<HandleCase> HandleCases()
{
    const std::pair<State, const char *> states[] = {{State::Closed, "Closed"},
                                                     {State::Reused, "Reused"},
                                                     {State::Forged, "Forged"},
                                                     {State::OtherKind, "OtherKind"}};
    std::vector<HandleCase> cases;
    // Taken by reference because the address of the entry is kept. The address of a copy would
    // dangle after the loop.
    for (const ApiCase &api : ApiCases()) {
        for (const auto &[state, name] : states)
            cases.push_back(HandleCase{std::string(api.name) + "_" + name, &api, state});
    }
    return cases;
}

// Adds the handle under test to the live objects of the base class. Only a reused slot leaves
// something more to clean up, held in `occupant_`; the other states give a handle that this class
// does not have to close.
class RefusedHandle : public LiveObjectsDesktop, public testing::WithParamInterface<HandleCase> {
protected:
    void TearDown() override
    {
        // The test body sets `occupant_` to null once it has closed the object, so this closes
        // only one that the body did not get to. It comes before the base class takes the desktop
        // down, which a window in the slot still needs.
        if (occupant_ != nullptr) Close(GetParam().api->kind, occupant_);
        LiveObjectsDesktop::TearDown();
    }

    // The handle the case names.
    HANDLE HandleUnderTest(Kind kind, State state)
    {
        // The first two states need no new object and return at once. The other two share the
        // steps below, since a reused slot begins as a closed one.
        switch (state) {
        case State::Forged:
            return reinterpret_cast<HANDLE>(uintptr_t{0x5A5A0004});
        case State::OtherKind:
            // The live window serves as the wrong kind for every kind but Window, which gets the
            // live menu. The casts are needed because HMENU and HWND are different pointer types
            // and the conditional needs a common one.
            return kind == Kind::Window ? static_cast<HANDLE>(live->menu)
                                        : static_cast<HANDLE>(live->window);
        case State::Closed:
        case State::Reused:
            break;
        }
        // The handle comes from a real object, so that its slot and generation were once valid.
        // Null tells the test that making or closing it failed.
        HANDLE closed = Make(kind);
        if (closed == nullptr || !Close(kind, closed)) return nullptr;
        // Nothing has been made since the close, so the slot is still free when the call under
        // test runs.
        if (state == State::Closed) return closed;
        // Objects come and go until one takes the closed handle's slot, which
        // the table gives again once 1024 other freed slots wait behind it.
        for (int attempt = 0; attempt < 5000; ++attempt) {
            // Each miss is closed again below, which puts its slot at the back of the queue and
            // moves the wanted one forward. The limit of 5000 is well above the 1024 freed slots
            // that have to wait first.
            HANDLE made = Make(kind);
            if (made == nullptr) return nullptr;
            // The mask keeps the low 18 bits, so 0x40004 and 0x80004 both have slot 4 and differ
            // only in the bits above it. Comparing whole handles would not find the match.
            if (SlotOf(made) == SlotOf(closed)) {
                // Kept open on purpose: the old handle is returned while a live object of the same
                // kind sits in its slot, and only the generation tells the two apart.
                occupant_ = made;
                return closed;
            }
            Close(kind, made);
        }
        // The slot never came back. Giving null fails the test, where giving the closed handle
        // would quietly repeat the Closed case.
        return nullptr;
    }

    HANDLE occupant_ = nullptr;  // the live object in a reused slot
};

// Makes the handle, calls the function once and compares the outcome with the entry. It then
// checks three objects that a wrongly accepted handle could have harmed: the one in the reused
// slot, the live window and the live menu.
TEST_P(RefusedHandle, FailsAsDocumentedAndTouchesNoLiveObject)
{
    const ApiCase &api = *GetParam().api;
    HANDLE handle = HandleUnderTest(api.kind, GetParam().state);
    ASSERT_NE(handle, nullptr);
    // Making and closing objects may have set a last error already. With this value in place, the
    // expected error can only come from the call under test.
    SetLastError(0xDEAD);
    const int64_t result = api.call(handle);
    EXPECT_EQ(result, api.failure == kTheHandle ? Result(handle) : api.failure);
    // An entry with 0 makes no claim about the last error, so nothing is compared for it.
    if (api.error != 0) {
        EXPECT_EQ(GetLastError(), api.error);
    }
    // Close reports success only for an object that is still live, so it serves as the check and
    // the clean-up together. Clearing the pointer afterwards keeps TearDown from closing the
    // object a second time.
    if (occupant_ != nullptr) {
        EXPECT_TRUE(Close(api.kind, occupant_))
            << "the object in the reused slot was closed by the stale handle";
        occupant_ = nullptr;
    }
    // In the OtherKind cases one of these two is the very handle that was passed. The count of 1
    // also shows that no item was added to the menu: an AppendMenuA that went through would make
    // it 2.
    EXPECT_TRUE(IsWindow(live->window));
    EXPECT_EQ(GetMenuItemCount(live->menu), 1);
}

// The cases are copied into the suite, but the entries they point to stay in the static table of
// ApiCases.
INSTANTIATE_TEST_SUITE_P(Handles, RefusedHandle, testing::ValuesIn(HandleCases()), CaseName());

using WindowContext = HeadlessDesktop;

// A context of a window's pixels that the program kept past the window.
TEST_F(WindowContext, DiesWithItsWindow)
{
    // The child lies inside the window and is destroyed along with it, so one DestroyWindow below
    // ends the contexts of both.
    HWND window = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 40, 40);
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, window);
    HDC kept = GetDC(window);
    HDC ofChild = GetDC(child);
    // The third way to get a context, besides GetDC on the window and on its child. The painting
    // is still open when the window is destroyed.
    HDC painting = BeginPaint(window, &paint);
    ASSERT_NE(painting, nullptr);
    ASSERT_TRUE(DestroyWindow(window));
    // Each context has to be refused for drawing, and for release too: ReleaseDC gives 0 because
    // the contexts already went with their windows.
    for (HDC dc : {kept, ofChild, painting}) {
        EXPECT_FALSE(Rectangle(dc, 0, 0, 40, 40));
        EXPECT_EQ(SetPixel(dc, 1, 1, 0), CLR_INVALID);
        EXPECT_EQ(ReleaseDC(nullptr, dc), 0);
    }
    // EndPaint gives a non-zero value even for a window that is gone, as its entry in the table
    // expects, so a program that ends its painting late sees no failure.
    EXPECT_TRUE(EndPaint(window, &paint));
}

}  // namespace
