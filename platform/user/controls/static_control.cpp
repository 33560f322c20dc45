// The static control: a label (SS_LEFT, SS_CENTER, SS_RIGHT), word-wrapped
// within its rectangle with '&' shown as an underline unless SS_NOPREFIX,
// or an icon (SS_ICON) named by its text, to whose size it shrinks. It is
// transparent to the mouse.
#include <string>
#include <vector>

#include "platform/user/controls/control_drawing.h"
#include "platform/user/controls/control_messages.h"
#include "platform/user/controls/control_procedures.h"
#include "platform/user/controls/control_state.h"

namespace {

struct StaticState : ControlState {
    HICON icon = nullptr;    // shown
    HICON loaded = nullptr;  // loaded from the resources by the control, which frees it
};

// The low five bits hold one value, not separate flags, so callers compare with ==: SS_ICON is 3,
// which a bit test would also take for SS_CENTER (1) and SS_RIGHT (2).
DWORD KindOf(HWND control) { return static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) & 0x1F; }

int LabelWidth(HDC dc, const std::string &text, UINT prefix)
{
    RECT measured{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measured,
              DT_CALCRECT | DT_SINGLELINE | prefix);
    return measured.right;
}

// Breaks the text into lines no wider than `width`, at spaces where it can
// and at "\n" always; a word wider than the line stands on a line of its
// own.
std::vector<std::string> WrapLines(HDC dc, const std::string &text, int width, UINT prefix)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        std::string line;
        size_t at = 0;
        while (at <= paragraph.size()) {
            size_t space = paragraph.find(' ', at);
            std::string word =
                paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
            std::string longer = line.empty() ? word : std::string(line).append(" ").append(word);
            if (!line.empty() && LabelWidth(dc, longer, prefix) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
            if (space == std::string::npos) break;
            at = space + 1;
        }
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

void PaintLabel(HWND control, HDC dc, StaticState *state)
{
    DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
    RECT client;
    GetClientRect(control, &client);
    HGDIOBJ previous = SelectControlFont(dc, state->font);
    UINT prefix = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    UINT align = KindOf(control) == SS_CENTER  ? DT_CENTER
                 : KindOf(control) == SS_RIGHT ? DT_RIGHT
                                               : DT_LEFT;
    int length = GetWindowTextLengthA(control);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(control, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    RECT line = client;
    for (const std::string &part : WrapLines(dc, text, client.right, prefix)) {
        line.bottom = line.top + metrics.tmHeight;
        DrawLabel(dc, part.c_str(), line, align | prefix | DT_SINGLELINE,
                  IsWindowEnabled(control) != FALSE);
        line.top = line.bottom;
        if (line.top >= client.bottom) break;
    }
    SelectObject(dc, previous);
}

void Paint(HWND control, StaticState *state)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(control, &paint);
    HBRUSH background = PrepareControlColors(control, dc, WM_CTLCOLORSTATIC);
    RECT client;
    GetClientRect(control, &client);
    FillRect(dc, &client, background);
    if (KindOf(control) == SS_ICON) {
        if (state->icon != nullptr) DrawIcon(dc, 0, 0, state->icon);
    } else {
        PaintLabel(control, dc, state);
    }
    EndPaint(control, &paint);
}

void ShowIcon(HWND control, StaticState *state, HICON icon)
{
    state->icon = icon;
    // The control takes the icon's size.
    if (icon != nullptr)
        SetWindowPos(control, nullptr, 0, 0, GetSystemMetrics(SM_CXICON),
                     GetSystemMetrics(SM_CYICON), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(control, nullptr, TRUE);
}

}  // namespace

LRESULT CALLBACK StaticProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) AttachState<StaticState>(control);
    StaticState *state = StateOf<StaticState>(control);
    if (state == nullptr) return DefWindowProcA(control, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: {
        const auto *create = reinterpret_cast<const CREATESTRUCTA *>(lParam);
        if (KindOf(control) == SS_ICON && create->lpszName != nullptr &&
            create->lpszName[0] != '\0')
            ShowIcon(control, state,
                     state->loaded = LoadIconA(create->hInstance, create->lpszName));
        return 0;
    }
    case WM_NCDESTROY:
        if (state->loaded != nullptr) DestroyIcon(state->loaded);
        FreeState<StaticState>(control);
        return 0;
    case WM_NCHITTEST:
        return (GetWindowLongA(control, GWL_STYLE) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_PAINT:
        Paint(control, state);
        return 0;
    case STM_SETICON: {
        HICON previous = state->icon;
        ShowIcon(control, state, reinterpret_cast<HICON>(wParam));
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(state->icon);
    default:
        return DefControlProcedure(control, state, message, wParam, lParam);
    }
}
