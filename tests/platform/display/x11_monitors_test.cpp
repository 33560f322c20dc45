// The monitors the X11 display reports, the primary one first: RandR's
// monitors where the server has them, Xinerama's screens where it has not,
// and a plain screen as one monitor.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <stdlib.h>

#include <memory>
#include <ostream>
#include <vector>

#include "platform/display/x11_backend.h"
#include "tests/platform/display/private_x_server.h"
#include "tests/platform/display/two_monitor_x_server.h"

namespace display {

// Each test brings up a server, lets MonitorsOn open the backend against it through the DISPLAY
// variable, and compares the areas it returns with the known layout. Equality and printing stand
// in namespace display so that GoogleTest finds them by argument-dependent lookup when it compares
// or prints areas. A monitor added by hand has to be on the server before MonitorsOn runs, as that
// call opens a backend of its own and closes it again on return.
bool operator==(const ScreenArea &a, const ScreenArea &b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

void PrintTo(const ScreenArea &area, std::ostream *out)
{
    *out << area.width << "x" << area.height << "+" << area.x << "+" << area.y;
}

}  // namespace display

namespace {

using display::ScreenArea;

std::vector<ScreenArea> MonitorsOn(const std::string &name)
{
    setenv("DISPLAY", name.c_str(), 1);
    std::unique_ptr<display::Backend> backend = display::OpenX11Display();
    // A display that cannot be opened gives an empty list, so the tests that take front() assert
    // first that the list is not empty.
    if (backend == nullptr) return {};
    return backend->Monitors();
}

// Adds a RandR monitor of no output, as `xrandr --setmonitor` does.
void AddMonitor(Display *other, const char *name, ScreenArea area, bool primary)
{
    XRRMonitorInfo monitor{};
    monitor.name = XInternAtom(other, name, False);
    monitor.primary = primary;
    monitor.x = area.x;
    monitor.y = area.y;
    monitor.width = area.width;
    monitor.height = area.height;
    // The physical size is in millimetres, at four pixels each: an area of 400x768 becomes 100x192
    // mm.
    monitor.mwidth = area.width / 4;
    monitor.mheight = area.height / 4;
    XRRSetMonitor(other, DefaultRootWindow(other), &monitor);
    // The round trip makes sure the server has handled the request before the backend asks over
    // its own connection.
    XSync(other, False);
}

TEST(X11Monitors, PlainScreenIsOneMonitor)
{
    if (!ProgramInstalled("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    PrivateXServer server;
    ASSERT_TRUE(server.Started());
    EXPECT_EQ(MonitorsOn(server.Name()), (std::vector<ScreenArea>{{0, 0, 1024, 768}}));
}

TEST(X11Monitors, RandrMonitorMarkedPrimaryComesFirst)
{
    if (!ProgramInstalled("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    PrivateXServer server;
    ASSERT_TRUE(server.Started());
    Display *other = XOpenDisplay(server.Name().c_str());
    ASSERT_NE(other, nullptr);
    AddMonitor(other, "LEFT", {0, 0, 400, 768}, false);
    AddMonitor(other, "RIGHT", {400, 0, 624, 768}, true);
    std::vector<ScreenArea> monitors = MonitorsOn(server.Name());
    // Closed only after the monitors are read, because a server may reset when its last client
    // leaves and would then forget the added ones.
    XCloseDisplay(other);
    ASSERT_FALSE(monitors.empty());
    // RIGHT was added second and lies to the right, so neither order nor position can put it in
    // front, only the primary mark.
    EXPECT_EQ(monitors.front(), (ScreenArea{400, 0, 624, 768}));
}

TEST(X11Monitors, TwoMonitorsWithRandrGiveTheFirstAsPrimary)
{
    TwoMonitorXServer server;
    ASSERT_TRUE(server.Started()) << "Xephyr did not start";
    std::vector<ScreenArea> monitors = MonitorsOn(server.Name());
    ASSERT_FALSE(monitors.empty());
    EXPECT_EQ(monitors.front(), (ScreenArea{0, 0, 1024, 768}));
}

TEST(X11Monitors, TwoMonitorsKnownThroughXineramaAlone)
{
    TwoMonitorXServer server(false);
    ASSERT_TRUE(server.Started()) << "Xephyr did not start";
    EXPECT_EQ(MonitorsOn(server.Name()),
              (std::vector<ScreenArea>{{0, 0, 1024, 768}, {1024, 0, 1024, 768}}));
}

}  // namespace
