// SetCursor and WM_SETCURSOR.
#include "platform/user/input/cursor.h"

#include "platform/display/display.h"
#include "platform/user/windows/window.h"

namespace {

HCURSOR shown = nullptr;
// Null until ChooseCursor first runs; until then SetCursor only records the cursor.
display::NativeWindow underPointer = 0;

display::PointerShape ShapeOf(HCURSOR cursor)
{
    // The null test comes first, so a null cursor gives the arrow even if LoadCursorA returns null
    // too.
    return cursor != nullptr && cursor == LoadCursorA(nullptr, IDC_IBEAM)
               ? display::PointerShape::TextBeam
               : display::PointerShape::Arrow;
}

}  // namespace

void ChooseCursor(WindowObject *window, LRESULT hit, UINT mouseMessage)
{
    // Set before the send, because a SetCursor call made while WM_SETCURSOR is handled shapes this
    // window.
    underPointer = TopLevelOf(window)->native;
    SendMessageA(window->handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(window->handle),
                 MAKELPARAM(static_cast<WORD>(hit), mouseMessage));
}

HCURSOR WINAPI SetCursor(HCURSOR cursor)
{
    HCURSOR previous = shown;
    shown = cursor;
    display::Backend *backend = display::Current();
    if (backend != nullptr && underPointer != 0)
        backend->SetPointerShape(underPointer, ShapeOf(cursor));
    return previous;
}
