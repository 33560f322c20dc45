// Basic Win32 types, handles and helper macros of the Linux layer.
// Values and sizes follow the documented API so that resource data and code
// agree with the Windows build.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
// Fixed at 32 bits because unsigned long has 64 on 64-bit Linux, which would break structure
// layouts and resource fields.
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef unsigned int UINT;
typedef int INT;
typedef char CHAR;
typedef short SHORT;
typedef unsigned short USHORT;
// The _PTR types are as wide as a pointer, so casting a pointer to them and back loses nothing.
typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;
typedef uintptr_t ULONG_PTR;
typedef intptr_t LONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef size_t SIZE_T;

// Message parameters and results are pointer-sized because they may carry pointers as well as
// numbers.
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef DWORD COLORREF;

typedef void VOID;
typedef void *PVOID;
typedef void *LPVOID;
typedef const void *LPCVOID;
typedef char *LPSTR;
typedef const char *LPCSTR;
typedef BYTE *LPBYTE;
typedef DWORD *LPDWORD;
typedef LONG *PLONG;
typedef BOOL *LPBOOL;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef void *HANDLE;
typedef HANDLE HGLOBAL;
// All bits are set, so a test for null does not catch it.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

// Distinct pointer types per handle kind, so that mixing them up fails to compile.
#define JESTOMAT_DECLARE_HANDLE(name) \
    struct name##__ {                 \
        int unused;                   \
    };                                \
    typedef struct name##__ *name
JESTOMAT_DECLARE_HANDLE(HINSTANCE);
JESTOMAT_DECLARE_HANDLE(HWND);
JESTOMAT_DECLARE_HANDLE(HDC);
JESTOMAT_DECLARE_HANDLE(HMENU);
JESTOMAT_DECLARE_HANDLE(HICON);
JESTOMAT_DECLARE_HANDLE(HBITMAP);
JESTOMAT_DECLARE_HANDLE(HBRUSH);
JESTOMAT_DECLARE_HANDLE(HPEN);
JESTOMAT_DECLARE_HANDLE(HFONT);
JESTOMAT_DECLARE_HANDLE(HRSRC);
#undef JESTOMAT_DECLARE_HANDLE
// The same type as HINSTANCE, so module handles of either name can be compared without a cast.
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;
// Any handle kind converts to this implicitly, but C++ needs a cast to get back.
typedef void *HGDIOBJ;

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT, *LPPOINT;

typedef struct tagSIZE {
    LONG cx;
    LONG cy;
} SIZE, *LPSIZE;

typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *LPRECT;
typedef const RECT *LPCRECT;

#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
// Each half is cut to 16 bits first, so a negative low part cannot spill into the high one:
// MAKELONG(-1, 2) is 0x0002FFFF.
#define MAKELONG(a, b)                                                                         \
    ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) \
                                                      << 16))
// Passing through DWORD keeps the upper half of a 64-bit WPARAM zero; a negative LONG would
// otherwise be sign-extended.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
// Also true for a null pointer, which reads as ordinal 0.
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)
// Red is in the lowest byte, so RGB(1, 2, 3) is 0x030201, the reverse of the 0x00RRGGBB order used
// for decoded bitmaps.
#define RGB(r, g, b) \
    ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) (LOBYTE(c))
#define GetGValue(c) (LOBYTE(((WORD)(c)) >> 8))
#define GetBValue(c) (LOBYTE((c) >> 16))

#define MAX_PATH 260
