// The kernel part of the Linux layer: files, movable global memory, the
// profile, the module path, error codes and the runtime routines of the
// Microsoft C library that the program relies on.
#pragma once

#include "platform/types.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

typedef struct _SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

// Left incomplete: callers can pass null for it but cannot make one of their own.
typedef struct _OVERLAPPED OVERLAPPED, *LPOVERLAPPED;

// Error codes (GetLastError).
#define NO_ERROR 0
#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_TOO_MANY_OPEN_FILES 4
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_NOT_SAME_DEVICE 17
#define ERROR_NO_MORE_FILES 18
#define ERROR_WRITE_FAULT 29
#define ERROR_READ_FAULT 30
#define ERROR_GEN_FAILURE 31
#define ERROR_SHARING_VIOLATION 32
#define ERROR_HANDLE_DISK_FULL 39
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_DISK_FULL 112
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_NEGATIVE_SEEK 131
#define ERROR_DISCARDED 157
#define ERROR_NOT_LOCKED 158
#define ERROR_ALREADY_EXISTS 183
#define ERROR_FILENAME_EXCED_RANGE 206
#define ERROR_UNABLE_TO_MOVE_REPLACEMENT 1176

DWORD WINAPI GetLastError(void);
void WINAPI SetLastError(DWORD code);

// Files.
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_DEVICE 0x00000040
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400
#define FILE_ATTRIBUTE_NOT_CONTENT_INDEXED 0x00002000
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_WRITE_THROUGH 0x00000008

// A file that the call creates takes the permissions of `templateFile`, and
// its owner where the caller may give it away: what Windows' template gives
// a new file, its attributes, a file of Linux keeps in these.
HANDLE WINAPI CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode,
                          LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition,
                          DWORD flagsAndAttributes, HANDLE templateFile);
BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
                     LPOVERLAPPED overlapped);
BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                      LPOVERLAPPED overlapped);
DWORD WINAPI GetFileSize(HANDLE file, LPDWORD fileSizeHigh);
DWORD WINAPI SetFilePointer(HANDLE file, LONG distanceToMove, PLONG distanceToMoveHigh,
                            DWORD moveMethod);
BOOL WINAPI FlushFileBuffers(HANDLE file);
BOOL WINAPI CloseHandle(HANDLE object);
BOOL WINAPI MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags);
BOOL WINAPI DeleteFileA(LPCSTR fileName);
// Of the attributes, a file of Linux has only FILE_ATTRIBUTE_READONLY (no
// write permission for anyone) to set and clear; the others are told from
// what the entry is, and ignored when set.
DWORD WINAPI GetFileAttributesA(LPCSTR fileName);
BOOL WINAPI SetFileAttributesA(LPCSTR fileName, DWORD fileAttributes);
BOOL WINAPI ReplaceFileA(LPCSTR replacedFileName, LPCSTR replacementFileName, LPCSTR backupFileName,
                         DWORD replaceFlags, LPVOID exclude, LPVOID reserved);
// The file's full path, with every link followed; flags other than 0 are
// not supported.
DWORD WINAPI GetFinalPathNameByHandleA(HANDLE file, LPSTR filePath, DWORD size, DWORD flags);

// Searching a folder by a name with the wildcards * and ?.
typedef struct _FILETIME {
    // Two halves of one 64-bit count: high * 4,294,967,296 + low. Compare the high halves first.
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
} FILETIME;

typedef struct _WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    // The high half comes first here, unlike in FILETIME. High 1 with low 0 is a size of
    // 4,294,967,296 bytes.
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    // The name alone, without its folder; MAX_PATH includes the closing zero.
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA, *LPWIN32_FIND_DATAA;

// Like CreateFileA it fails with INVALID_HANDLE_VALUE, but its handle is closed with FindClose,
// not CloseHandle.
HANDLE WINAPI FindFirstFileA(LPCSTR fileName, LPWIN32_FIND_DATAA findData);
// FALSE with ERROR_NO_MORE_FILES is the normal end of a search; another code is a failure.
BOOL WINAPI FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA findData);
BOOL WINAPI FindClose(HANDLE find);

// Time.
DWORD WINAPI GetTickCount(void);
void WINAPI Sleep(DWORD milliseconds);

// Movable global memory.
#define GMEM_FIXED 0x0000
// GMEM_FIXED is 0 and cannot be tested with &; a block is fixed when this bit is missing.
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes);
// The pointer holds only until the matching GlobalUnlock; a movable block may be elsewhere at the
// next lock.
LPVOID WINAPI GlobalLock(HGLOBAL memory);
// FALSE is also the answer when the last lock is released; GetLastError then gives NO_ERROR rather
// than ERROR_NOT_LOCKED.
BOOL WINAPI GlobalUnlock(HGLOBAL memory);
// On failure the result is null and the old block remains, so keep the old handle until the result
// has been tested.
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT flags);
HGLOBAL WINAPI GlobalHandle(LPCVOID memory);
// Null means success here; a failure gives the handle back.
HGLOBAL WINAPI GlobalFree(HGLOBAL memory);
SIZE_T WINAPI GlobalSize(HGLOBAL memory);

// The profile (WIN.INI).
DWORD WINAPI GetProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR defaultText,
                               LPSTR returnedString, DWORD size);
// A null text removes the key, and a null keyName the whole section.
BOOL WINAPI WriteProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR text);

// The running executable.
DWORD WINAPI GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);

// The process's command line, and whether a byte of the ANSI code page
// begins a double-byte character.
LPSTR WINAPI GetCommandLineA(void);
BOOL WINAPI IsDBCSLeadByte(BYTE testChar);

// The program's entry function, called by the layer's main().
int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandTail,
                   int showCommand);

// Runtime routines of the Microsoft C library, with its rules.
#define _MAX_DRIVE 3
// These sizes include the closing zero. _splitpath is told no buffer sizes, so its buffers need to
// be this large.
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

int _stricmp(const char *a, const char *b);
char *_strdup(const char *text);
char *_itoa(int value, char *buffer, int radix);
void _splitpath(const char *path, char *drive, char *dir, char *fname, char *ext);
void _makepath(char *path, const char *drive, const char *dir, const char *fname, const char *ext);
