/*
 * Answers where the primary monitor lies and which monitor belongs to a point, as rectangles in
 * the program's coordinates. Both queries read the display's list anew through one helper, which
 * passes each area through ProgramArea, so no result is cached here. The first entry of the list
 * is taken as the primary monitor, so its order matters. Without a display the list is empty and
 * both queries give an empty rectangle.
 */
#include "platform/user/windows/monitors.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/display/display.h"
#include "platform/user/windows/desktop_scale.h"

namespace {

RECT RectOf(const display::ScreenArea &area)
{
    return RECT{area.x, area.y, area.x + area.width, area.y + area.height};
}

std::vector<display::ScreenArea> Monitors()
{
    display::Backend *backend = display::Current();
    std::vector<display::ScreenArea> monitors;
    if (backend != nullptr)
        for (const display::ScreenArea &area : backend->Monitors())
            monitors.push_back(ProgramArea(area));
    return monitors;
}

// How far the point lies outside the rectangle, by the sum of the two axes.
long long DistanceOutside(const RECT &rect, POINT point)
{
    // Right and bottom edges are exclusive, hence the + 1: with right = 800, x = 799 is inside and
    // x = 800 lies 1 outside.
    long long dx = point.x < rect.left     ? rect.left - point.x
                   : point.x >= rect.right ? point.x - rect.right + 1
                                           : 0;
    long long dy = point.y < rect.top       ? rect.top - point.y
                   : point.y >= rect.bottom ? point.y - rect.bottom + 1
                                            : 0;
    return dx + dy;
}

}  // namespace

RECT PrimaryMonitorRect()
{
    std::vector<display::ScreenArea> monitors = Monitors();
    return monitors.empty() ? RECT{0, 0, 0, 0} : RectOf(monitors.front());
}

RECT MonitorRectAt(POINT point)
{
    RECT nearest{0, 0, 0, 0};
    long long best = LLONG_MAX;
    for (const display::ScreenArea &area : Monitors()) {
        RECT rect = RectOf(area);
        long long distance = DistanceOutside(rect, point);
        // A monitor that contains the point has distance 0, which no later one can beat; among
        // equally near ones the first in the list wins.
        if (distance < best) {
            best = distance;
            nearest = rect;
        }
    }
    return nearest;
}
