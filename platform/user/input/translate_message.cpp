// TranslateMessage: WM_CHAR for the characters a key press types, in the
// ANSI code page, so one key may give several bytes.
#include "platform/user/text/ansi_text.h"
#include "platform/user/input/key_text.h"
#include "platform/win32.h"

BOOL WINAPI TranslateMessage(const MSG *message)
{
    if (message == nullptr) return FALSE;
    if (message->message == WM_KEYUP || message->message == WM_SYSKEYUP) return TRUE;
    if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) return FALSE;
    UINT character = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    for (char byte : AnsiFromUtf8(CharactersOfKeyDown(message->wParam, message->lParam)))
        PostMessageA(message->hwnd, character, static_cast<unsigned char>(byte), message->lParam);
    return TRUE;
}
