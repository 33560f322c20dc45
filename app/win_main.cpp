// The program's entry function.
#include "app/start_up.h"
#include "app/tagline_window.h"
#include "platform/win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail,
                   int showCommand)
{
    // The window always shows as the program places it, whatever the
    // starter asked for.
    (void)showCommand;
    if (previousInstance == nullptr) RegisterTaglineWindowClass(instance);
    PrepareLaunch(instance, commandTail);
    return RunTaglineWindow();
}
