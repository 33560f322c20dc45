// The malloc wrapper of test programs, which link with -Wl,--wrap=malloc:
// every direct malloc call of the program's code (and of _strdup) comes here,
// is counted, and fails when a test armed it.
#include <cerrno>
#include <cstddef>

#include "platform/kernel/fault_points.h"

extern "C" void *__real_malloc(size_t size);

extern "C" void *__wrap_malloc(size_t size)
{
    if (fault::Arrive(fault::Call::Malloc).fail) {
        errno = ENOMEM;
        return nullptr;
    }
    return __real_malloc(size);
}
