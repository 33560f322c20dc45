// Whether a Windows test program runs under Wine, which differs from Windows
// in a few points; the tests that meet one say which.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif

inline bool RunningUnderWine()
{
#ifdef _WIN32
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
    return false;
#endif
}
