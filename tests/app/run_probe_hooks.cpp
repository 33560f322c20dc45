// Linked into the run probe: the program's own WinMain, window and
// resources, with a few of its calls into the real user32 and gdi32 watched.
// Before WinMain runs, the probe's import table is patched so that these
// calls come here first; each writes a line to "calls.txt" beside the probe
// and then goes on to the real function. The whole-run tests read the lines
// from their own process (windows_run.h).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

HANDLE callLog = INVALID_HANDLE_VALUE;

void Log(const std::string &line)
{
    if (callLog == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(callLog, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::string Escaped(const char *text)
{
    std::string escaped;
    for (const char *p = text; p != nullptr && *p != '\0'; ++p)
        escaped += *p == '\n' ? std::string("\\n") : std::string(1, *p);
    return escaped;
}

std::string TitleOf(HWND window)
{
    if (window == nullptr) return "(none)";
    char title[128] = "";
    GetWindowTextA(window, title, sizeof title);
    return title;
}

std::string Now() { return std::to_string(GetTickCount()); }

decltype(&SetTimer) realSetTimer;
decltype(&MessageBoxA) realMessageBoxA;
decltype(&TrackPopupMenu) realTrackPopupMenu;
decltype(&DispatchMessageA) realDispatchMessageA;
decltype(&PostQuitMessage) realPostQuitMessage;
decltype(&RegisterClassA) realRegisterClassA;
decltype(&TextOutA) realTextOutA;

UINT_PTR WINAPI WatchedSetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC procedure)
{
    Log("timer " + std::to_string(id) + " " + std::to_string(period) + " at " + Now());
    return realSetTimer(window, id, period, procedure);
}

int WINAPI WatchedMessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", style);
    Log("box \"" + Escaped(text) + "\" under \"" + Escaped(caption) + "\", style " + hex +
        ", owner \"" + TitleOf(owner) + "\"");
    return realMessageBoxA(owner, text, caption, style);
}

// Every item of the menu as it opens: its id, its state and its text.
BOOL WINAPI WatchedTrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                                  const RECT *rect)
{
    std::string items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
        char text[64] = "";
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        if (!items.empty()) items += " | ";
        if (state & MF_SEPARATOR) {
            items += "separator";
            continue;
        }
        items += std::to_string(GetMenuItemID(menu, i)) + " " + text +
                 ((state & MF_GRAYED) ? " grayed" : "") + ((state & MF_CHECKED) ? " checked" : "");
    }
    char place[64];
    std::snprintf(place, sizeof place, "flags %u at %d,%d", flags, x, y);
    Log("menu " + items + ", " + place);
    return realTrackPopupMenu(menu, flags, x, y, reserved, owner, rect);
}

// The keys and characters that the program's loop hands its window.
LRESULT WINAPI WatchedDispatchMessageA(const MSG *message)
{
    if (message->message == WM_KEYDOWN || message->message == WM_KEYUP ||
        message->message == WM_CHAR) {
        const char *kind = message->message == WM_KEYDOWN ? "key-down "
                           : message->message == WM_KEYUP ? "key-up "
                                                          : "char ";
        Log(kind + std::to_string(message->wParam));
    }
    return realDispatchMessageA(message);
}

void WINAPI WatchedPostQuitMessage(int code)
{
    Log("quit " + std::to_string(code) + " at " + Now());
    realPostQuitMessage(code);
}

ATOM WINAPI WatchedRegisterClassA(const WNDCLASSA *c)
{
    HINSTANCE program = GetModuleHandleA(nullptr);
    const std::string icon = c->hIcon == nullptr ? "none"
                             : c->hIcon == LoadIconA(program, "JESTOMAT")
                                 ? "JESTOMAT of the program"
                                 : "(other)";
    Log("class " + std::string(c->lpszClassName) + ", style " + std::to_string(c->style) +
        ", icon " + icon + ", cursor " +
        (c->hCursor == LoadCursorA(nullptr, IDC_ARROW) ? "arrow" : "(other)") + ", background " +
        (c->hbrBackground == GetStockObject(LTGRAY_BRUSH) ? "light grey" : "(other)") + ", extra " +
        std::to_string(c->cbClsExtra) + " " + std::to_string(c->cbWndExtra) +
        (c->lpszMenuName == nullptr ? ", no menu" : ", a menu") +
        (c->hInstance == program ? ", of the program" : ", of another module"));
    return realRegisterClassA(c);
}

BOOL WINAPI WatchedTextOutA(HDC dc, int x, int y, LPCSTR text, int length)
{
    Log("text at " + std::to_string(x) + "," + std::to_string(y) + " align " +
        std::to_string(GetTextAlign(dc)) + " mode " + std::to_string(GetBkMode(dc)) + " \"" +
        std::string(text, static_cast<size_t>(length)) + "\"");
    return realTextOutA(dc, x, y, text, length);
}

// Points the import table's entry for `name`, wherever the module imports
// it, at `watcher`; gives the real function.
template <typename Function>
void Watch(const char *name, Function watcher, Function *real)
{
    auto *base = reinterpret_cast<BYTE *>(GetModuleHandleA(nullptr));
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto *library =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress);
         library->Name != 0; ++library) {
        auto *names =
            reinterpret_cast<const IMAGE_THUNK_DATA *>(base + library->OriginalFirstThunk);
        auto *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + library->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto *byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char *>(byName->Name), name) != 0) continue;
            DWORD kept = 0;
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &kept);
            *real = reinterpret_cast<Function>(slots->u1.Function);
            slots->u1.Function = reinterpret_cast<decltype(slots->u1.Function)>(watcher);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, kept, &kept);
        }
    }
    if (*real == nullptr) {
        // Not imported by name: the call cannot be watched, and the probe
        // must not run as if it were.
        Log(std::string("not watched ") + name);
        ExitProcess(3);
    }
}

struct Watching {
    Watching()
    {
        char path[MAX_PATH];
        const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
        char *name = std::strrchr(path, '\\');
        if (length == 0 || length >= MAX_PATH || name == nullptr ||
            name + sizeof "calls.txt" >= path + MAX_PATH)
            return;
        std::strcpy(name + 1, "calls.txt");
        callLog = CreateFileA(path, FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        Watch("SetTimer", &WatchedSetTimer, &realSetTimer);
        Watch("MessageBoxA", &WatchedMessageBoxA, &realMessageBoxA);
        Watch("TrackPopupMenu", &WatchedTrackPopupMenu, &realTrackPopupMenu);
        Watch("DispatchMessageA", &WatchedDispatchMessageA, &realDispatchMessageA);
        Watch("PostQuitMessage", &WatchedPostQuitMessage, &realPostQuitMessage);
        Watch("RegisterClassA", &WatchedRegisterClassA, &realRegisterClassA);
        Watch("TextOutA", &WatchedTextOutA, &realTextOutA);
        Log("watching");
    }
} watching;

}  // namespace
