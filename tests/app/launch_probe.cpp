// Writes the DataFilePath that the entry's first steps settle for this
// executable, wherever a test has copied it to, into the file named by its
// argument.
#include <cstdio>

#include "app/launch_options.h"
#include "app/start_up.h"

int main(int argc, char **argv)
{
    if (argc != 2) return 2;
    char tail[] = "";
    PrepareLaunch(GetModuleHandleA(nullptr), tail);
    FILE *output = std::fopen(argv[1], "wb");
    if (output == nullptr) return 1;
    std::fputs(DataFilePath, output);
    return std::fclose(output) == 0 ? 0 : 1;
}
