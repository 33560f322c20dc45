// Fills the process-wide store from the data file named first and returns
// from main, so that the exit processing runs the store's teardown, as after
// WinMain returns. With a second argument it adds that tagline; with none it
// deletes the data file after loading, so that a save at exit would bring
// it back. Exit code 0, or where it failed: 1 load, 2 add, 3 delete, 4 usage.
#include <cstring>

#include "platform/win32.h"
#include "store/data_file_path.h"
#include "store/tagline_store.h"

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3 || std::strlen(argv[1]) >= DataFilePathSize) return 4;
    std::strcpy(DataFilePath, argv[1]);
    if (!Taglines.LoadDataFile(DataFilePath)) return 1;
    if (argc == 3) return Taglines.AddTagline(argv[2]) ? 0 : 2;
    return DeleteFileA(DataFilePath) ? 0 : 3;
}
