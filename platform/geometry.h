// Value operations on rectangles and points, shared by GDI and the window
// manager. A rectangle holds its left and top edges and excludes its right
// and bottom ones; it is empty when it has no width or no height. Results
// that would be empty are the empty rectangle {0, 0, 0, 0}, as USER's
// rectangle functions give them.
#pragma once

#include <algorithm>

#include "platform/types.h"

inline int Width(const RECT &rect) { return rect.right - rect.left; }
inline int Height(const RECT &rect) { return rect.bottom - rect.top; }

inline bool IsEmpty(const RECT &rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

inline bool SameRect(const RECT &a, const RECT &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline bool Contains(const RECT &rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

inline RECT Translated(const RECT &rect, int dx, int dy)
{
    return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

inline RECT Translated(const RECT &rect, POINT by) { return Translated(rect, by.x, by.y); }

// Every coordinate multiplied by `factor`.
inline RECT Scaled(const RECT &rect, int factor)
{
    return RECT{rect.left * factor, rect.top * factor, rect.right * factor, rect.bottom * factor};
}

// Grown by dx on the left and right and dy on the top and bottom (shrunk
// for negative amounts); the result may be empty and is kept as it is.
inline RECT Inflated(const RECT &rect, int dx, int dy)
{
    return RECT{rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}

// The part the two have in common.
inline RECT Intersected(const RECT &a, const RECT &b)
{
    const RECT common{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
    return IsEmpty(common) ? RECT{0, 0, 0, 0} : common;
}

// The smallest rectangle around both; an empty one adds nothing.
inline RECT United(const RECT &a, const RECT &b)
{
    if (IsEmpty(a)) return IsEmpty(b) ? RECT{0, 0, 0, 0} : b;
    if (IsEmpty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}
