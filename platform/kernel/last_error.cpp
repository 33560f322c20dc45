// The calling thread's last error code, as GetLastError reports it.
#include "platform/kernel/api.h"

static thread_local DWORD lastError = NO_ERROR;

DWORD WINAPI GetLastError(void) { return lastError; }

void WINAPI SetLastError(DWORD code) { lastError = code; }
