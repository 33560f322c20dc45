// The program's entry function.
#include "platform/win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail,
                   int showCommand)
{
    (void)instance;
    (void)previousInstance;
    (void)commandTail;
    (void)showCommand;
    return 0;
}
