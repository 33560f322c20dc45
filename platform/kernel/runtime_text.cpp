// String routines of the Microsoft C library, with its rules:
// _stricmp, _strdup and _itoa.
#include <cstdlib>
#include <cstring>

#include "platform/kernel/api.h"

// Only A to Z fold; every other byte stands for itself, as in the C locale.
static unsigned char FoldCase(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

int _stricmp(const char *a, const char *b)
{
    auto *left = reinterpret_cast<const unsigned char *>(a);
    auto *right = reinterpret_cast<const unsigned char *>(b);
    for (;; ++left, ++right) {
        int difference = FoldCase(*left) - FoldCase(*right);
        if (difference != 0 || *left == '\0') return difference;
    }
}

// A heap copy that the caller releases with free; malloc, so that a test can
// make it fail.
char *_strdup(const char *text)
{
    if (text == nullptr) return nullptr;
    size_t size = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(malloc(size));
    if (copy != nullptr) std::memcpy(copy, text, size);
    return copy;
}

// Digits in lower case. A negative value has a minus sign only in radix 10;
// in any other radix its two's complement is written as an unsigned number.
// A radix outside 2 to 36 gives the empty text.
char *_itoa(int value, char *buffer, int radix)
{
    if (radix < 2 || radix > 36) {
        buffer[0] = '\0';
        return buffer;
    }
    char *out = buffer;
    auto magnitude = static_cast<unsigned>(value);
    if (radix == 10 && value < 0) {
        *out++ = '-';
        magnitude = 0u - magnitude;
    }
    char digits[32];
    int count = 0;
    do {
        digits[count++] = "0123456789abcdefghijklmnopqrstuvwxyz"[magnitude % radix];
        magnitude /= radix;
    } while (magnitude != 0);
    while (count > 0) *out++ = digits[--count];
    *out = '\0';
    return buffer;
}
