/*
 * Converts between the program's pixels and the display's by one whole-number scale, read from the
 * current display at each call. Positions coming from the display round down through
 * ProgramCoordinate, while widths and heights use plain division.
 */
#include "platform/user/windows/desktop_scale.h"

#include "platform/geometry.h"

int DesktopScale()
{
    display::Backend *backend = display::Current();
    return backend != nullptr ? backend->Scale() : 1;
}

RECT DisplayRect(const RECT &rect) { return Scaled(rect, DesktopScale()); }

int ProgramCoordinate(int displayCoordinate)
{
    const int scale = DesktopScale();
    // Rounded down, for positions left of or above the screen too.
    const int quotient = displayCoordinate / scale;
    // Division truncates toward zero: at scale 2, -3 gives -1, and since -2 is greater than -3 the
    // result becomes -2. 3 gives 1 and stays 1.
    return quotient * scale > displayCoordinate ? quotient - 1 : quotient;
}

display::ScreenArea ProgramArea(const display::ScreenArea &area)
{
    const int scale = DesktopScale();
    return display::ScreenArea{ProgramCoordinate(area.x), ProgramCoordinate(area.y),
                               area.width / scale, area.height / scale};
}

display::Event ProgramEvent(display::Event event)
{
    if (DesktopScale() == 1) return event;
    event.x = ProgramCoordinate(event.x);
    event.y = ProgramCoordinate(event.y);
    event.rootX = ProgramCoordinate(event.rootX);
    event.rootY = ProgramCoordinate(event.rootY);
    const int scale = DesktopScale();
    event.placed = {ProgramCoordinate(event.placed.x), ProgramCoordinate(event.placed.y),
                    event.placed.width / scale, event.placed.height / scale};
    return event;
}
