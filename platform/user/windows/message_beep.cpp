// MessageBeep: every sound is the display's bell.
#include "platform/display/display.h"
#include "platform/win32.h"

BOOL WINAPI MessageBeep(UINT)
{
    display::Backend *backend = display::Current();
    if (backend == nullptr) return FALSE;
    backend->Beep();
    return TRUE;
}
