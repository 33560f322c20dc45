// The button control: push buttons (BS_PUSHBUTTON, BS_DEFPUSHBUTTON) and
// automatic check boxes (BS_AUTOCHECKBOX; BS_CHECKBOX leaves its state to
// its dialog). A click, released inside the button, or Space tells the
// parent with WM_COMMAND (its id, BN_CLICKED); an automatic check box
// toggles itself first. A focused push button shows as the default one.
#include <algorithm>
#include <string>

#include "platform/user/controls/control_drawing.h"
#include "platform/user/controls/control_messages.h"
#include "platform/user/controls/control_procedures.h"
#include "platform/user/controls/control_state.h"

namespace {

// In pixels: a check box's label starts 13 + 4 = 17 from the left edge.
constexpr int kCheckBoxSize = 13, kCheckBoxGap = 4;

// `pushed` is only the look, while `mouseDown` and `spaceDown` record which input holds the
// button, so dragging the pointer off clears `pushed` and the press still goes on.
struct ButtonState : ControlState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;     // drawn pressed
    bool mouseDown = false;  // the left button went down on it and is held
    // Space went down here and its release will click; losing the focus clears it.
    bool spaceDown = false;
    bool focused = false;
};

DWORD StyleOf(HWND button) { return static_cast<DWORD>(GetWindowLongA(button, GWL_STYLE)); }
// The kind is a number in the low four bits, not a set of flags, so it is compared whole:
// BS_DEFPUSHBUTTON is 1 and BS_AUTOCHECKBOX is 3.
DWORD KindOf(HWND button) { return StyleOf(button) & 0x0F; }
bool IsPushButton(HWND button)
{
    return KindOf(button) == BS_PUSHBUTTON || KindOf(button) == BS_DEFPUSHBUTTON;
}
bool IsCheckBox(HWND button)
{
    return KindOf(button) == BS_CHECKBOX || KindOf(button) == BS_AUTOCHECKBOX;
}

// Repaints on a change only, so a run of mouse moves or repeated key-downs causes no redrawing.
void SetPushed(HWND button, ButtonState *state, bool pushed)
{
    if (state->pushed == pushed) return;
    state->pushed = pushed;
    InvalidateRect(button, nullptr, TRUE);
}

// The click itself: an automatic check box toggles, then the parent hears
// of it. The parent may destroy the button, so nothing follows.
void Click(HWND button, ButtonState *state)
{
    if (KindOf(button) == BS_AUTOCHECKBOX) {
        // The new state is in place before the parent is told, so a BM_GETCHECK from its handler
        // reads the toggled value.
        state->check = state->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        InvalidateRect(button, nullptr, TRUE);
    }
    NotifyParent(button, BN_CLICKED);
}

// The coordinates are signed: during capture the pointer can be left of or above the client area,
// and a low word of 0xFFFB must read as -5, not 65531. PtInRect leaves out the right and bottom
// edges.
bool Inside(HWND button, LPARAM lParam)
{
    RECT client;
    GetClientRect(button, &client);
    POINT point{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    return PtInRect(&client, point) != FALSE;
}

UINT TextAlignment(HWND button, UINT horizontalDefault)
{
    DWORD style = StyleOf(button);
    UINT format = DT_SINGLELINE;
    // BS_CENTER is the bits of BS_LEFT and BS_RIGHT together, so the mask yields four cases; with
    // neither bit set the caller's default applies, centred for push buttons and left for check
    // boxes.
    switch (style & BS_CENTER) {
    case BS_LEFT:
        format |= DT_LEFT;
        break;
    case BS_RIGHT:
        format |= DT_RIGHT;
        break;
    case BS_CENTER:
        format |= DT_CENTER;
        break;
    default:
        format |= horizontalDefault;
        break;
    }
    switch (style & BS_VCENTER) {
    case BS_TOP:
        format |= DT_TOP;
        break;
    case BS_BOTTOM:
        format |= DT_BOTTOM;
        break;
    // Covers both BS_VCENTER and no vertical style at all.
    default:
        format |= DT_VCENTER;
        break;
    }
    return format;
}

std::string TextOf(HWND button)
{
    // A caption longer than 255 bytes is cut to leave room for the terminator.
    char text[256];
    GetWindowTextA(button, text, sizeof text);
    return text;
}

void PaintPushButton(HWND button, HDC dc, ButtonState *state)
{
    RECT face;
    GetClientRect(button, &face);
    // A focused push button shows as the default one.
    PushButtonLook look{KindOf(button) == BS_DEFPUSHBUTTON || state->focused, state->pushed,
                        state->focused, IsWindowEnabled(button) != FALSE};
    DrawPushButton(dc, face, TextOf(button).c_str(), TextAlignment(button, DT_CENTER), look);
}

void PaintCheckMark(HDC dc, int left, int top, COLORREF ink)
{
    // The classic tick: seven columns, three pixels tall each, falling
    // then rising.
    static const int kRise[7] = {2, 3, 4, 3, 2, 1, 0};
    // Column 2 starts lowest, at row 4, and column 6 at row 0, so the mark spans rows 0 to 6 and
    // is seven pixels square.
    for (int column = 0; column < 7; ++column) {
        for (int row = 0; row < 3; ++row)
            SetPixel(dc, left + column, top + kRise[column] + row, ink);
    }
}

void PaintCheckBox(HWND button, HDC dc, ButtonState *state)
{
    RECT client;
    GetClientRect(button, &client);
    bool enabled = IsWindowEnabled(button) != FALSE;
    // Centres the box: a client area 20 high gives (20 - 13) / 2 = 3, so the box takes rows 3 to
    // 15.
    int boxTop = (client.bottom - kCheckBoxSize) / 2;
    RECT box{0, boxTop, kCheckBoxSize, boxTop + kCheckBoxSize};
    RECT edge = box;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    RECT inside = box;
    // The sunken edge is two pixels thick, which leaves 9 by 9 inside; the seven-pixel tick, set
    // in by one, sits centred there.
    InflateRect(&inside, -2, -2);
    FillRect(dc, &inside,
             GetSysColorBrush(state->pushed || !enabled ? COLOR_3DFACE : COLOR_WINDOW));
    if (state->check == BST_CHECKED)
        PaintCheckMark(dc, inside.left + 1, inside.top + 1,
                       GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));

    RECT text{kCheckBoxSize + kCheckBoxGap, 0, client.right, client.bottom};
    std::string label = TextOf(button);
    UINT format = TextAlignment(button, DT_LEFT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawLabel(dc, label.c_str(), text, format, enabled);
    if (state->focused) {
        RECT measured{0, 0, 0, 0};
        // DT_CALCRECT draws nothing and sets `measured` to the label's size, so the dots follow
        // the text and not the whole space beside the box.
        DrawTextA(dc, label.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
        // One pixel beside the label and two above and below it, as the
        // classic control leaves.
        int height = measured.bottom, top = (client.bottom - height) / 2;
        RECT dots{text.left - 1, std::max<LONG>(0, top - 2),
                  std::min<LONG>(text.left + measured.right + 1, client.right),
                  std::min<LONG>(client.bottom, top + height + 2)};
        DrawFocusDots(dc, dots);
    }
}

void Paint(HWND button, ButtonState *state)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(button, &paint);
    HBRUSH background =
        PrepareControlColors(button, dc, IsPushButton(button) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
    RECT client;
    GetClientRect(button, &client);
    // DefControlProcedure skips the separate erase, so each paint has to cover the whole client
    // area before it draws.
    FillRect(dc, &client, background);
    // The font goes in before the label is measured or drawn, and the old one goes back before
    // EndPaint gives up the device context.
    HGDIOBJ previous = SelectControlFont(dc, state->font);
    if (IsCheckBox(button))
        PaintCheckBox(button, dc, state);
    else
        PaintPushButton(button, dc, state);
    SelectObject(dc, previous);
    EndPaint(button, &paint);
}

// These codes let a dialog tell its default push button from the others, and so move that role
// between them with BM_SETSTYLE.
LRESULT DialogCode(HWND button)
{
    switch (KindOf(button)) {
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    default:
        return DLGC_BUTTON;
    }
}

}  // namespace

LRESULT CALLBACK ButtonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) AttachState<ButtonState>(button);
    ButtonState *state = StateOf<ButtonState>(button);
    // Messages that come before WM_NCCREATE or after WM_NCDESTROY find no state.
    if (state == nullptr) return DefWindowProcA(button, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        FreeState<ButtonState>(button);
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(button);
    case WM_PAINT:
        Paint(button, state);
        return 0;
    case WM_SETFOCUS:
        state->focused = true;
        InvalidateRect(button, nullptr, TRUE);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        state->spaceDown = false;
        // A press by mouse outlasts the loss of focus, since the capture still follows it; a press
        // by Space does not.
        if (!state->mouseDown) state->pushed = false;
        InvalidateRect(button, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(button);
        state->mouseDown = true;
        SetCapture(button);
        SetPushed(button, state, true);
        return 0;
    case WM_MOUSEMOVE:
        // With the capture held, moves outside the button arrive too: leaving it pops it up, and
        // coming back presses it again.
        if (state->mouseDown) SetPushed(button, state, Inside(button, lParam));
        return 0;
    case WM_LBUTTONUP:
        if (state->mouseDown) {
            // The press is fully undone before Click, because `state` may be gone once the parent
            // has answered.
            state->mouseDown = false;
            ReleaseCapture();
            SetPushed(button, state, false);
            if (Inside(button, lParam)) Click(button, state);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture cancels the press: a later WM_LBUTTONUP finds `mouseDown` false and
        // clicks nothing.
        state->mouseDown = false;
        SetPushed(button, state, false);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && !state->mouseDown) {
            state->spaceDown = true;
            SetPushed(button, state, true);
        }
        return 0;
    case WM_KEYUP:
        // A release counts only if the press is still pending, so a Space that WM_KILLFOCUS
        // cancelled does not click.
        if (wParam == VK_SPACE && state->spaceDown) {
            state->spaceDown = false;
            SetPushed(button, state, false);
            Click(button, state);
        }
        return 0;
    case BM_CLICK:
        Click(button, state);
        return 0;
    case BM_GETCHECK:
        return IsCheckBox(button) ? state->check : BST_UNCHECKED;
    case BM_SETCHECK:
        if (IsCheckBox(button)) {
            // There are two states only: a nonzero value, BST_INDETERMINATE included, checks the
            // box.
            state->check = wParam != BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED;
            InvalidateRect(button, nullptr, TRUE);
        }
        return 0;
    case BM_GETSTATE:
        // The check state and the flags use separate bits: checked (1) with the focus (8) gives 9.
        return static_cast<LRESULT>(state->check | (state->pushed ? BST_PUSHED : 0) |
                                    (state->focused ? BST_FOCUS : 0));
    case BM_SETSTATE:
        SetPushed(button, state, wParam != 0);
        return 0;
    case BM_SETSTYLE:
        // Replaces the low 16 bits, where the button styles are, and keeps the window styles above
        // them: 0x50010000 with a wParam of 1 becomes 0x50010001.
        SetWindowLongA(button, GWL_STYLE,
                       static_cast<LONG>((StyleOf(button) & ~0xFFFFu) | (wParam & 0xFFFF)));
        if (lParam != 0) InvalidateRect(button, nullptr, TRUE);
        return 0;
    default:
        return DefControlProcedure(button, state, message, wParam, lParam);
    }
}
