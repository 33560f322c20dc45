// The rectangle helpers of USER, over the layer's rectangle operations.
#include "platform/geometry.h"
#include "platform/win32.h"

// The edges are stored as given, without putting them in order.
BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (rect == nullptr) return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL WINAPI CopyRect(LPRECT destination, const RECT *source)
{
    if (destination == nullptr || source == nullptr) return FALSE;
    *destination = *source;
    return TRUE;
}

// A null pointer counts as an empty rectangle.
BOOL WINAPI IsRectEmpty(const RECT *rect) { return rect == nullptr || IsEmpty(*rect); }

BOOL WINAPI EqualRect(const RECT *a, const RECT *b)
{
    // Null equals nothing, not even another null.
    return a != nullptr && b != nullptr && SameRect(*a, *b);
}

BOOL WINAPI PtInRect(const RECT *rect, POINT point)
{
    return rect != nullptr && Contains(*rect, point);
}

BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy)
{
    if (rect == nullptr) return FALSE;
    *rect = Translated(*rect, dx, dy);
    return TRUE;
}

BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy)
{
    if (rect == nullptr) return FALSE;
    *rect = Inflated(*rect, dx, dy);
    return TRUE;
}

// The destination may also be one of the sources, as callers here use it to clip a rectangle in
// place. FALSE means an empty result or a null argument; InvalidateClient relies on it to stop at
// parts that do not overlap.
BOOL WINAPI IntersectRect(LPRECT destination, const RECT *a, const RECT *b)
{
    if (destination == nullptr || a == nullptr || b == nullptr) return FALSE;
    *destination = Intersected(*a, *b);
    return !IsEmpty(*destination);
}

// Gives the one rectangle around both, including any gap between them: {0, 0, 10, 10} and {20, 20,
// 30, 30} give {0, 0, 30, 30}.
BOOL WINAPI UnionRect(LPRECT destination, const RECT *a, const RECT *b)
{
    if (destination == nullptr || a == nullptr || b == nullptr) return FALSE;
    *destination = United(*a, *b);
    return !IsEmpty(*destination);
}
