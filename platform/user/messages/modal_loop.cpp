/*
 * Wraps GetMessageA for nested loops: a retrieved WM_QUIT is posted again with the exit code from
 * its wParam.
 */
#include "platform/user/messages/modal_loop.h"

bool NextModalMessage(MSG *message)
{
    if (GetMessageA(message, nullptr, 0, 0) > 0) return true;
    PostQuitMessage(static_cast<int>(message->wParam));
    return false;
}
