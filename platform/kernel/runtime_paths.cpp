// Path routines of the Microsoft C library, with its rules: _splitpath cuts
// a path into drive, folder, file name and extension, and gives every part
// empty when one that was asked for does not fit its buffer; _makepath
// joins them.
// Both '\' and '/' separate folders. The layer's code pages have no lead
// bytes, so every byte is a character of its own.
#include <cstring>

#include "platform/kernel/api.h"

static bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// One part of a split path: where it starts in the path, its length, and
// the caller's buffer of `capacity` bytes for it, or null when not wanted.
struct PathPart {
    char *buffer;
    size_t capacity;
    const char *from;
    size_t length;

    bool Fits() const { return buffer == nullptr || length < capacity; }
    void Copy() const
    {
        if (buffer == nullptr) return;
        std::memcpy(buffer, from, length);
        buffer[length] = '\0';
    }
    void Clear() const
    {
        if (buffer != nullptr) buffer[0] = '\0';
    }
};

void _splitpath(const char *path, char *drive, char *dir, char *fname, char *ext)
{
    if (path == nullptr) path = "";
    const char *rest = path;
    if (path[0] != '\0' && path[1] == ':') rest = path + 2;

    const char *name = rest;
    for (const char *c = rest; *c != '\0'; ++c) {
        if (IsSeparator(*c)) name = c + 1;
    }
    const char *end = name + std::strlen(name);
    const char *dot = std::strrchr(name, '.');
    if (dot == nullptr) dot = end;

    const PathPart parts[] = {
        {drive, _MAX_DRIVE, path, static_cast<size_t>(rest - path)},
        {dir, _MAX_DIR, rest, static_cast<size_t>(name - rest)},
        {fname, _MAX_FNAME, name, static_cast<size_t>(dot - name)},
        {ext, _MAX_EXT, dot, static_cast<size_t>(end - dot)},
    };
    bool allFit = true;
    for (const PathPart &part : parts) allFit = allFit && part.Fits();
    for (const PathPart &part : parts) {
        if (allFit) {
            part.Copy();
        } else {
            part.Clear();
        }
    }
}

void _makepath(char *path, const char *drive, const char *dir, const char *fname, const char *ext)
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
