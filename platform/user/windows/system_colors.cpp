// GetSysColor and GetSysColorBrush: the colours of the classic 3D grey look.
#include <array>

#include "platform/gdi/api.h"
#include "platform/gdi/classic_colors.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/win32.h"

DWORD WINAPI GetSysColor(int index) { return ClassicColor(index); }

HBRUSH WINAPI GetSysColorBrush(int index)
{
    if (index < 0 || index >= kClassicColorCount) return nullptr;
    // Made once and kept for the whole process, as the system's own brushes:
    // a program that deletes one deletes nothing.
    static std::array<HBRUSH, kClassicColorCount> brushes{};
    HBRUSH &brush = brushes[static_cast<size_t>(index)];
    if (brush == nullptr) brush = CreateLastingSolidBrush(ClassicColor(index));
    return brush;
}
