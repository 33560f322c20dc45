// Each control keeps its state in an object whose address sits in the
// window's extra bytes, from WM_NCCREATE to WM_NCDESTROY.
#pragma once

#include "platform/win32.h"

template <typename State>
State *StateOf(HWND control)
{
    return reinterpret_cast<State *>(GetWindowLongPtrA(control, 0));
}

template <typename State>
State *AttachState(HWND control)
{
    State *state = new State;
    SetWindowLongPtrA(control, 0, reinterpret_cast<LONG_PTR>(state));
    return state;
}

template <typename State>
void FreeState(HWND control)
{
    delete StateOf<State>(control);
    SetWindowLongPtrA(control, 0, 0);
}
