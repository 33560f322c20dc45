// Path routines of the Microsoft C library, with its rules: _splitpath cuts
// a path into drive, folder, file name and extension; _makepath joins them.
// Both '\' and '/' separate folders. The layer's code pages have no lead
// bytes, so every byte is a character of its own.
#include <cstring>

#include "platform/kernel/api.h"

static bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Copies `length` bytes from `from` into `part`, cut to what a buffer of
// `capacity` bytes holds with its zero; a null `part` is not wanted.
static void CopyPart(char *part, size_t capacity, const char *from, size_t length)
{
    if (part == nullptr) return;
    if (length > capacity - 1) length = capacity - 1;
    std::memcpy(part, from, length);
    part[length] = '\0';
}

void _splitpath(const char *path, char *drive, char *dir, char *fname, char *ext)
{
    if (path == nullptr) path = "";
    const char *rest = path;
    if (path[0] != '\0' && path[1] == ':') rest = path + 2;
    CopyPart(drive, _MAX_DRIVE, path, static_cast<size_t>(rest - path));

    const char *name = rest;
    for (const char *c = rest; *c != '\0'; ++c) {
        if (IsSeparator(*c)) name = c + 1;
    }
    CopyPart(dir, _MAX_DIR, rest, static_cast<size_t>(name - rest));

    const char *dot = std::strrchr(name, '.');
    const char *end = name + std::strlen(name);
    if (dot == nullptr) dot = end;
    CopyPart(fname, _MAX_FNAME, name, static_cast<size_t>(dot - name));
    CopyPart(ext, _MAX_EXT, dot, static_cast<size_t>(end - dot));
}

void _makepath(char *path, const char *drive, const char *dir, const char *fname,
               const char *ext)
{
    char *out = path;
    if (drive != nullptr && drive[0] != '\0') {
        *out++ = drive[0];
        *out++ = ':';
    }
    if (dir != nullptr && dir[0] != '\0') {
        size_t length = std::strlen(dir);
        std::memcpy(out, dir, length);
        out += length;
        if (!IsSeparator(dir[length - 1])) *out++ = '\\';
    }
    if (fname != nullptr) {
        size_t length = std::strlen(fname);
        std::memcpy(out, fname, length);
        out += length;
    }
    if (ext != nullptr && ext[0] != '\0') {
        if (ext[0] != '.') *out++ = '.';
        size_t length = std::strlen(ext);
        std::memcpy(out, ext, length);
        out += length;
    }
    *out = '\0';
}
