// The program's entry function.
#include "app/start_up.h"
#include "platform/win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail,
                   int showCommand)
{
    (void)previousInstance;
    (void)showCommand;
    PrepareLaunch(instance, commandTail);
    return 0;
}
