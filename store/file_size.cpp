/*
 * Measures an open file, refusing even 4 GiB minus one byte.
 */
#include "store/file_size.h"

bool SizeBelow4GiB(HANDLE file, DWORD *size)
{
    DWORD sizeHigh = 0;
    *size = GetFileSize(file, &sizeHigh);
    return *size != INVALID_FILE_SIZE && sizeHigh == 0;
}
