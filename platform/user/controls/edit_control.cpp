// The single-line edit control: typing in the ANSI code page, Backspace,
// Delete, the arrows, Home and End (with Shift extending the selection),
// word moves and Ctrl+Backspace, selection by mouse and a double click on a
// word, Ctrl+A, cut, copy and paste, one level of undo, a context menu, the
// primary selection (offered while text is selected, pasted by a middle
// click), a blinking caret, a text limit, and horizontal scrolling with
// ES_AUTOHSCROLL (without it, typing stops at the right edge). A disabled
// field shows grey text on the dialog's grey. The parent hears of every
// change with EN_CHANGE, and of refused typing with EN_MAXTEXT.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/user/controls/clipboard.h"
#include "platform/user/controls/control_drawing.h"
#include "platform/user/controls/control_messages.h"
#include "platform/user/controls/control_procedures.h"
#include "platform/user/controls/control_state.h"
#include "platform/user/controls/edit_menu.h"
#include "platform/user/controls/edit_text.h"
#include "platform/user/input/key_state.h"

namespace {

// The sunken edge is two pixels: the window's border and a line inside the
// client area. The text keeps four pixels more from it at the sides, as
// the Windows control does, and one above and below.
constexpr int kInnerEdge = 1, kSideMargin = 4, kTopMargin = 1;

constexpr UINT_PTR kBlinkTimer = 1;

struct EditState : ControlState {
    EditText text{AnsiCodePage()};
    int scroll = 0;  // pixels of the text scrolled out at the left
    bool focused = false;
    bool mouseDown = false;
    bool caretOn = true;           // the caret's blink is in its shown half
    std::string pendingCharacter;  // the first bytes of a character typed byte by byte
    std::string offeredPrimary;    // the selection last offered as the primary selection
};

DWORD StyleOf(HWND edit) { return static_cast<DWORD>(GetWindowLongA(edit, GWL_STYLE)); }
bool IsReadOnly(HWND edit) { return (StyleOf(edit) & ES_READONLY) != 0; }

RECT TextArea(HWND edit)
{
    RECT area;
    GetClientRect(edit, &area);
    InflateRect(&area, -(kInnerEdge + kSideMargin), -(kInnerEdge + kTopMargin));
    return area;
}

int TextWidth(HWND edit, EditState *state, const std::string &text)
{
    if (text.empty()) return 0;
    HDC dc = GetDC(edit);
    HGDIOBJ previous = SelectControlFont(dc, state->font);
    SIZE size{0, 0};
    GetTextExtentPointA(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(edit, dc);
    return static_cast<int>(size.cx);
}

int OffsetOf(HWND edit, EditState *state, size_t position)
{
    return TextWidth(edit, state, state->text.Text().substr(0, position));
}

void KeepCaretVisible(HWND edit, EditState *state)
{
    if (!(StyleOf(edit) & ES_AUTOHSCROLL)) {
        state->scroll = 0;
        return;
    }
    RECT area = TextArea(edit);
    int width = std::max<int>(1, area.right - area.left);
    int caret = OffsetOf(edit, state, state->text.Caret());
    // Scrolled by a quarter of the field at a time, as the classic field does.
    if (caret - state->scroll >= width)
        state->scroll = caret - width + width / 4;
    else if (caret < state->scroll)
        state->scroll = std::max(0, caret - width / 4);
    state->scroll = std::min(state->scroll, caret);
}

// The caret shows steadily while the user types or moves it, and blinks
// once they stop.
void RestartBlink(HWND edit, EditState *state)
{
    if (!state->focused) return;
    state->caretOn = true;
    SetTimer(edit, kBlinkTimer, GetCaretBlinkTime(), nullptr);
}

// Selected text becomes the display's primary selection, as in other
// programs of the desktop; it stays there once the selection goes.
void OfferSelection(EditState *state)
{
    const EditText &text = state->text;
    if (!text.HasSelection()) {
        state->offeredPrimary.clear();
        return;
    }
    if (!state->focused || text.Selected() == state->offeredPrimary) return;
    state->offeredPrimary = text.Selected();
    PutPrimaryText(state->offeredPrimary);
}

// After any change of the text, the caret or the selection.
void Refresh(HWND edit, EditState *state)
{
    KeepCaretVisible(edit, state);
    InvalidateRect(edit, nullptr, TRUE);
    RestartBlink(edit, state);
    OfferSelection(state);
}

void Changed(HWND edit, EditState *state, bool notify)
{
    Refresh(edit, state);
    if (notify) NotifyParent(edit, EN_CHANGE);
}

// Puts `bytes` in place of the selection: as much as the limit allows and,
// without ES_AUTOHSCROLL, as much as the field shows.
void Insert(HWND edit, EditState *state, std::string bytes, EditKind kind = EditKind::Other)
{
    bool cut = false;
    EditText tried = state->text;
    tried.ReplaceSelection(bytes, &cut, kind);
    if (!(StyleOf(edit) & ES_AUTOHSCROLL)) {
        RECT area = TextArea(edit);
        while (TextWidth(edit, state, tried.Text()) > area.right - area.left && !bytes.empty()) {
            // One whole character fewer.
            EditText shorter(AnsiCodePage());
            shorter.SetText(bytes);
            bytes.resize(shorter.Previous(bytes.size()));
            cut = true;
            tried = state->text;
            bool ignored = false;
            tried.ReplaceSelection(bytes, &ignored, kind);
        }
    }
    bool changed = tried.Text() != state->text.Text();
    state->text = tried;
    if (changed) Changed(edit, state, true);
    if (cut) NotifyParent(edit, EN_MAXTEXT);
}

void Erase(HWND edit, EditState *state, bool forward)
{
    if (forward ? state->text.EraseForward() : state->text.EraseBackward())
        Changed(edit, state, true);
}

bool Undo(HWND edit, EditState *state)
{
    if (IsReadOnly(edit) || !state->text.Undo()) return false;
    Changed(edit, state, true);
    return true;
}

void Copy(EditState *state)
{
    if (state->text.HasSelection()) PutClipboardText(state->text.Selected());
}

void PasteText(HWND edit, EditState *state, const std::string &text)
{
    // One line only: the text up to its first line break.
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    if (!line.empty()) Insert(edit, state, line);
}

void Paste(HWND edit, EditState *state) { PasteText(edit, state, ClipboardText()); }

void TypeCharacter(HWND edit, EditState *state, unsigned char byte)
{
    if (byte == '\b') {
        state->pendingCharacter.clear();
        // Ctrl+Backspace has erased a word on its key already.
        if (!ControlHeld()) Erase(edit, state, false);
        return;
    }
    if (byte < 0x20 || byte == 0x7F) return;  // control characters type nothing
    // A character of several bytes arrives byte by byte; it goes in whole.
    // Bytes that the next one shows were no start of a character are
    // dropped.
    std::string character = state->pendingCharacter + static_cast<char>(byte);
    if (state->text.FirstCharacter(character).length <= state->pendingCharacter.size())
        character.assign(1, static_cast<char>(byte));
    state->pendingCharacter.clear();
    if (state->text.FirstCharacter(character).cut) {
        state->pendingCharacter = character;
        return;
    }
    Insert(edit, state, character, EditKind::Typing);
}

void MoveCaret(HWND edit, EditState *state, size_t position, bool extend)
{
    state->text.MoveCaret(position, extend);
    Refresh(edit, state);
}

void ShowContextMenu(HWND edit, EditState *state, LPARAM lParam);

void KeyDown(HWND edit, EditState *state, WPARAM key)
{
    const EditText &text = state->text;
    bool shift = ShiftHeld(), control = ControlHeld();
    switch (key) {
    case VK_LEFT:
        if (control)
            MoveCaret(edit, state, text.PreviousWordStart(text.Caret()), shift);
        else if (!shift && text.HasSelection())
            MoveCaret(edit, state, text.SelectionStart(), false);
        else
            MoveCaret(edit, state, text.Previous(text.Caret()), shift);
        break;
    case VK_RIGHT:
        if (control)
            MoveCaret(edit, state, text.NextWordStart(text.Caret()), shift);
        else if (!shift && text.HasSelection())
            MoveCaret(edit, state, text.SelectionEnd(), false);
        else
            MoveCaret(edit, state, text.Next(text.Caret()), shift);
        break;
    case VK_BACK:
        // Plain Backspace arrives as its character.
        if (control && !IsReadOnly(edit) && state->text.EraseWordBackward())
            Changed(edit, state, true);
        break;
    case VK_APPS:
        ShowContextMenu(edit, state, -1);
        break;
    case VK_F10:
        if (shift) ShowContextMenu(edit, state, -1);
        break;
    case VK_HOME:
        MoveCaret(edit, state, 0, shift);
        break;
    case VK_END:
        MoveCaret(edit, state, text.Text().size(), shift);
        break;
    case VK_DELETE:
        if (IsReadOnly(edit)) break;
        if (shift) Copy(state);  // Shift+Delete cuts
        Erase(edit, state, true);
        break;
    case VK_INSERT:
        if (control)
            Copy(state);
        else if (shift && !IsReadOnly(edit))
            Paste(edit, state);
        break;
    default:
        if (!control) break;
        if (key == 'A') {
            state->text.SelectAll();
            Refresh(edit, state);
        } else if (key == 'Z') {
            Undo(edit, state);
        } else if (key == 'C') {
            Copy(state);
        } else if (key == 'X' && !IsReadOnly(edit)) {
            Copy(state);
            if (state->text.HasSelection()) Erase(edit, state, false);
        } else if (key == 'V' && !IsReadOnly(edit)) {
            Paste(edit, state);
        }
        break;
    }
}

size_t PositionAt(HWND edit, EditState *state, int x)
{
    RECT area = TextArea(edit);
    int target = x - area.left + state->scroll;
    const EditText &text = state->text;
    size_t position = 0;
    int left = 0;
    while (position < text.Text().size()) {
        size_t next = text.Next(position);
        int right = OffsetOf(edit, state, next);
        if (target < (left + right) / 2) break;
        position = next;
        left = right;
    }
    return position;
}

int XOf(LPARAM lParam) { return static_cast<SHORT>(LOWORD(lParam)); }

// At the pointer for a right click; below the caret when asked for from the
// keyboard (the lParam is -1 then).
void ShowContextMenu(HWND edit, EditState *state, LPARAM lParam)
{
    if (GetFocus() != edit) SetFocus(edit);
    POINT at{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    if (lParam == -1) {
        RECT area = TextArea(edit);
        at = POINT{area.left - state->scroll + OffsetOf(edit, state, state->text.Caret()),
                   area.bottom};
        ClientToScreen(edit, &at);
    }
    const EditText &text = state->text;
    EditMenuState menu{};
    menu.canUndo = text.CanUndo();
    menu.hasSelection = text.HasSelection();
    menu.readOnly = IsReadOnly(edit);
    menu.canPaste = !ClipboardText().empty();
    menu.canSelectAll = text.SelectionEnd() - text.SelectionStart() < text.Text().size();
    UINT chosen = TrackEditMenu(edit, menu, at);
    if (chosen == EM_SETSEL)
        SendMessageA(edit, EM_SETSEL, 0, -1);
    else if (chosen != 0)
        SendMessageA(edit, chosen, 0, 0);
}

void DrawRun(HDC dc, int *x, int top, const std::string &run)
{
    if (run.empty()) return;
    TextOutA(dc, *x, top, run.data(), static_cast<int>(run.size()));
    SIZE size{0, 0};
    GetTextExtentPointA(dc, run.data(), static_cast<int>(run.size()), &size);
    *x += static_cast<int>(size.cx);
}

// The inner line of the sunken edge, along the client area's rim.
void PaintInnerEdge(HDC dc, RECT client) { DrawEdge(dc, &client, BDR_SUNKENINNER, BF_RECT); }

void Paint(HWND edit, EditState *state)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(edit, &paint);
    bool enabled = IsWindowEnabled(edit) != FALSE;
    // A disabled or read-only field has the colours of static text.
    HBRUSH background = PrepareControlColors(
        edit, dc, enabled && !IsReadOnly(edit) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
    if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    RECT client;
    GetClientRect(edit, &client);
    FillRect(dc, &client, background);
    HGDIOBJ previous = SelectControlFont(dc, state->font);
    RECT area = TextArea(edit);
    const EditText &text = state->text;
    const std::string &all = text.Text();
    size_t start = text.SelectionStart(), end = text.SelectionEnd();
    bool showSelection = state->focused && text.HasSelection();
    int x = area.left - state->scroll;
    SetBkMode(dc, TRANSPARENT);
    if (showSelection) {
        DrawRun(dc, &x, area.top, all.substr(0, start));
        COLORREF ink = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        SetBkMode(dc, OPAQUE);
        DrawRun(dc, &x, area.top, all.substr(start, end - start));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ink);
        DrawRun(dc, &x, area.top, all.substr(end));
    } else {
        DrawRun(dc, &x, area.top, all);
    }
    if (state->focused && enabled && state->caretOn) {
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        int caretX = area.left - state->scroll + OffsetOf(edit, state, text.Caret());
        RECT caret{caretX, area.top, caretX + 1, area.top + metrics.tmHeight};
        IntersectRect(&caret, &caret, &area);
        FillRect(dc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
    // The margins are the field's own: text scrolled into them is covered.
    RECT margin = client;
    InflateRect(&margin, -kInnerEdge, -kInnerEdge);
    RECT sides[] = {{margin.left, margin.top, area.left, margin.bottom},
                    {area.right, margin.top, margin.right, margin.bottom}};
    for (const RECT &side : sides) FillRect(dc, &side, background);
    PaintInnerEdge(dc, client);
    SelectObject(dc, previous);
    EndPaint(edit, &paint);
}

// The window's one-pixel border as the outer line of a sunken edge.
void PaintBorder(HWND edit)
{
    if (!(StyleOf(edit) & WS_BORDER)) return;
    RECT window;
    GetWindowRect(edit, &window);
    OffsetRect(&window, -window.left, -window.top);
    HDC dc = GetWindowDC(edit);
    DrawEdge(dc, &window, BDR_SUNKENOUTER, BF_RECT);
    ReleaseDC(edit, dc);
}

LRESULT GetText(EditState *state, WPARAM size, LPSTR buffer)
{
    if (buffer == nullptr || size == 0) return 0;
    // A buffer too small for the whole text gets whole characters only.
    const std::string &text = state->text.Text();
    const size_t length = state->text.WholeCharactersIn(static_cast<size_t>(size) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<LRESULT>(length);
}

LRESULT GetSelection(EditState *state, WPARAM startOut, LPARAM endOut)
{
    DWORD start = static_cast<DWORD>(state->text.SelectionStart());
    DWORD end = static_cast<DWORD>(state->text.SelectionEnd());
    if (startOut != 0) *reinterpret_cast<DWORD *>(startOut) = start;
    if (endOut != 0) *reinterpret_cast<DWORD *>(endOut) = end;
    return MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
}

}  // namespace

LRESULT CALLBACK EditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        EditState *created = AttachState<EditState>(edit);
        const auto *create = reinterpret_cast<const CREATESTRUCTA *>(lParam);
        if (create != nullptr && create->lpszName != nullptr)
            created->text.SetText(create->lpszName);
    }
    EditState *state = StateOf<EditState>(edit);
    if (state == nullptr) return DefWindowProcA(edit, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        FreeState<EditState>(edit);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_NCPAINT:
        PaintBorder(edit);
        return 0;
    case WM_PAINT:
        Paint(edit, state);
        return 0;
    case WM_SETTEXT:
        state->text.SetText(lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "");
        state->pendingCharacter.clear();
        state->scroll = 0;
        Changed(edit, state, true);
        return TRUE;
    case WM_GETTEXT:
        return GetText(state, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(state->text.Text().size());
    case EM_LIMITTEXT:
        state->text.SetLimit(static_cast<size_t>(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(state->text.Limit());
    case EM_SETSEL:
        state->text.Select(static_cast<long>(static_cast<int>(wParam)),
                           static_cast<long>(static_cast<int>(lParam)));
        Refresh(edit, state);
        return 0;
    case EM_GETSEL:
        return GetSelection(state, wParam, lParam);
    case EM_REPLACESEL:
        if (lParam != 0) Insert(edit, state, reinterpret_cast<LPCSTR>(lParam));
        // A replacement that cannot be undone leaves nothing to undo.
        if (wParam == FALSE) state->text.ForgetUndo();
        return 0;
    case EM_CANUNDO:
        return state->text.CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
        return Undo(edit, state) ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        state->text.ForgetUndo();
        return 0;
    case WM_CHAR:
        if (!IsReadOnly(edit)) TypeCharacter(edit, state, static_cast<unsigned char>(wParam));
        return 0;
    case WM_KEYDOWN:
        KeyDown(edit, state, wParam);
        return 0;
    case WM_CUT:
        Copy(state);
        if (!IsReadOnly(edit) && state->text.HasSelection()) Erase(edit, state, false);
        return 0;
    case WM_COPY:
        Copy(state);
        return 0;
    case WM_PASTE:
        if (!IsReadOnly(edit)) Paste(edit, state);
        return 0;
    case WM_CLEAR:
        if (!IsReadOnly(edit) && state->text.HasSelection()) Erase(edit, state, false);
        return 0;
    case WM_SETFOCUS:
        state->focused = true;
        Refresh(edit, state);
        NotifyParent(edit, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        KillTimer(edit, kBlinkTimer);
        InvalidateRect(edit, nullptr, TRUE);
        NotifyParent(edit, EN_KILLFOCUS);
        return 0;
    case WM_TIMER:
        if (wParam != kBlinkTimer) return 0;
        state->caretOn = !state->caretOn;
        InvalidateRect(edit, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
        if (GetFocus() != edit) SetFocus(edit);
        MoveCaret(edit, state, PositionAt(edit, state, XOf(lParam)), (wParam & MK_SHIFT) != 0);
        state->mouseDown = true;
        SetCapture(edit);
        return 0;
    case WM_MOUSEMOVE:
        if (state->mouseDown) MoveCaret(edit, state, PositionAt(edit, state, XOf(lParam)), true);
        return 0;
    case WM_LBUTTONUP:
        if (state->mouseDown) {
            state->mouseDown = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        state->mouseDown = false;
        return 0;
    case WM_LBUTTONDBLCLK:
        state->text.SelectWordAt(PositionAt(edit, state, XOf(lParam)));
        Refresh(edit, state);
        return 0;
    case WM_MBUTTONDOWN:
        // Pastes the primary selection where the click is.
        if (IsReadOnly(edit)) return 0;
        if (GetFocus() != edit) SetFocus(edit);
        MoveCaret(edit, state, PositionAt(edit, state, XOf(lParam)), false);
        PasteText(edit, state, PrimaryText());
        return 0;
    case WM_CONTEXTMENU:
        ShowContextMenu(edit, state, lParam);
        return 0;
    default:
        return DefControlProcedure(edit, state, message, wParam, lParam);
    }
}
