// Prints the DataFilePath that the entry's first steps settle for this
// executable, wherever a test has copied it to.
#include <cstdio>

#include "app/launch_options.h"
#include "app/start_up.h"

int main()
{
    char tail[] = "";
    PrepareLaunch(GetModuleHandleA(nullptr), tail);
    std::printf("%s\n", DataFilePath);
    return 0;
}
