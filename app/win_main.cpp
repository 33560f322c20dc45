// The program's entry function.
#include "app/command_tail.h"
#include "app/start_up.h"
#include "app/tagline_window.h"
#include "platform/win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR startUpTail,
                   int showCommand)
{
    // The window always shows as the program places it, whatever the
    // starter asked for.
    (void)showCommand;
    // The tail is cut from the full command line by the program's own rules
    // instead (see command_tail.h).
    (void)startUpTail;
    if (previousInstance == nullptr) RegisterTaglineWindowClass(instance);
    PrepareLaunch(instance, ProcessCommandTail());
    return RunTaglineWindow();
}
