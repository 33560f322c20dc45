// Window and client rectangles per style, placement on the screen, the
// frame's hit areas and the rectangle functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/user/headless_desktop.h"

namespace {

using Geometry = HeadlessDesktop;

// One style pair and the frame it must give. The insets reuse RECT for four thicknesses, so right
// and bottom are widths counted inward, not coordinates.
struct FrameCase {
    const char *name;
    DWORD style;
    DWORD exStyle;
    RECT insets;  // left, top, right, bottom widths of the non-client area
};

// WS_CAPTION contains WS_DLGFRAME, so the captioned rows share the 3 pixel frame of the row
// without a caption, and their top of 22 is that frame plus 19 for the caption. The sizing frame
// is one pixel thicker all round: 4 and 23. A border and a static edge take one pixel each, which
// makes 2.
const FrameCase kFrames[] = {
    {"bare popup", WS_POPUP, 0, {0, 0, 0, 0}},
    {"popup window (border)", WS_POPUPWINDOW, 0, {1, 1, 1, 1}},
    {"caption", WS_POPUP | WS_CAPTION, 0, {3, 22, 3, 3}},
    {"modal dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, {3, 22, 3, 3}},
    {"dialog frame without caption", WS_POPUP | WS_DLGFRAME, 0, {3, 3, 3, 3}},
    {"sizing frame", WS_OVERLAPPEDWINDOW, 0, {4, 23, 4, 4}},
    {"client edge", WS_POPUP, WS_EX_CLIENTEDGE, {2, 2, 2, 2}},
    {"border and static edge", WS_POPUP | WS_BORDER, WS_EX_STATICEDGE, {2, 2, 2, 2}},
};

// Each row measures a 300 by 200 window at (100, 50) and then computes the frame in the opposite
// direction. For the caption row the client area is 300 - 3 - 3 = 294 wide and 200 - 22 - 3 = 175
// high, and its corner is at (103, 72) on the screen.
TEST_F(Geometry, ClientAreaIsTheWindowLessItsFrame)
{
    for (const FrameCase &frame : kFrames) {
        SCOPED_TRACE(frame.name);
        HWND window = MakeWindow(frame.style, 100, 50, 300, 200, nullptr, frame.exStyle);
        RECT outer, client;
        ASSERT_TRUE(GetWindowRect(window, &outer));
        ASSERT_TRUE(GetClientRect(window, &client));
        EXPECT_EQ(outer.left, 100);
        EXPECT_EQ(outer.bottom, 250);
        EXPECT_EQ(client.left, 0);
        EXPECT_EQ(client.right, 300 - frame.insets.left - frame.insets.right);
        EXPECT_EQ(client.bottom, 200 - frame.insets.top - frame.insets.bottom);
        // The client area's own origin is zero, so mapping it to the screen gives the window's
        // corner plus the left and top insets; mapping it back must undo that.
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        EXPECT_EQ(origin.x, 100 + frame.insets.left);
        EXPECT_EQ(origin.y, 50 + frame.insets.top);
        ScreenToClient(window, &origin);
        EXPECT_EQ(origin.x, 0);

        // The way back: from the client size, AdjustWindowRectEx must find the outer size again.
        // It moves left and top below zero, to (-3, -22) for the caption row, so the differences
        // are compared and not right and bottom alone.
        RECT adjusted{0, 0, client.right, client.bottom};
        AdjustWindowRectEx(&adjusted, frame.style, FALSE, frame.exStyle);
        EXPECT_EQ(adjusted.right - adjusted.left, 300);
        EXPECT_EQ(adjusted.bottom - adjusted.top, 200);
        DestroyWindow(window);
    }
}

// A child's position counts from the parent's client corner, not from its window corner: 100 + 3
// of frame + 10 is 113 across, and 100 + 22 + 20 is 142 down. The child's own border lies inside
// its rectangle and does not shift it.
TEST_F(Geometry, ChildRectanglesFollowTheParentsClientArea)
{
    HWND parent = MakeWindow(WS_POPUP | WS_CAPTION, 100, 100, 200, 200);
    HWND child = MakeWindow(WS_CHILD | WS_BORDER, 10, 20, 50, 30, parent);
    RECT rect;
    GetWindowRect(child, &rect);
    EXPECT_EQ(rect.left, 100 + 3 + 10);
    EXPECT_EQ(rect.top, 100 + 22 + 20);
    // Only the parent is moved. The child's screen rectangle must follow by itself, to 0 + 3 + 10
    // = 13.
    MoveWindow(parent, 0, 0, 200, 200, TRUE);
    GetWindowRect(child, &rect);
    EXPECT_EQ(rect.left, 3 + 10);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_TRUE(IsChild(parent, child));
}

// The screen a test gets without calling SetMonitors is 1024 by 768.
TEST_F(Geometry, DesktopIsTheScreen)
{
    RECT desktop;
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &desktop));
    EXPECT_EQ(desktop.right, 1024);
    EXPECT_EQ(desktop.bottom, 768);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
}

TEST_F(Geometry, DesktopIsThePrimaryMonitorWhereverItIs)
{
    // The primary monitor right of the other one and lower.
    screen.SetMonitors({{1024, 100, 1280, 800}, {0, 0, 1024, 768}});
    // A monitor is given as x, y, width and height, and the first one listed is the primary. The
    // desktop's right edge is therefore 1024 + 1280 = 2304 and its bottom 100 + 800 = 900.
    RECT desktop, client;
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &desktop));
    EXPECT_EQ(desktop.left, 1024);
    EXPECT_EQ(desktop.top, 100);
    EXPECT_EQ(desktop.right, 2304);
    EXPECT_EQ(desktop.bottom, 900);
    // The desktop's client rectangle starts at zero even where its window rectangle does not, and
    // ClientToScreen makes up the difference. The system metrics give the monitor's size, not its
    // far edge.
    ASSERT_TRUE(GetClientRect(GetDesktopWindow(), &client));
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.right, 1280);
    POINT corner{0, 0};
    ClientToScreen(GetDesktopWindow(), &corner);
    EXPECT_EQ(corner.x, 1024);
    EXPECT_EQ(corner.y, 100);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 800);
}

TEST_F(Geometry, TopMostPlacementShowsActivatesAndFocuses)
{
    // This window covers the whole screen and is shown first, so the top-most one has to take both
    // the place above it and the activation from it.
    HWND other = MakeWindow(WS_POPUP, 0, 0, 1024, 768);
    ShowWindow(other, SW_SHOW);
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 0, 0);
    // One call moves, sizes, raises, shows and, as SWP_NOACTIVATE is absent, also activates a
    // window that was created hidden and without size.
    ASSERT_TRUE(SetWindowPos(window, HWND_TOPMOST, 212, 20, 600, 50, SWP_SHOWWINDOW));
    // HWND_TOP raises a window only to the top of the ordinary ones, so it stays below a top-most
    // window. The point (300, 40) lies in both windows and shows which is in front.
    SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    RECT rect, client;
    GetWindowRect(window, &rect);
    GetClientRect(window, &client);
    EXPECT_EQ(rect.left, 212);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 812);
    EXPECT_EQ(rect.bottom, 70);
    // The one pixel border on each side leaves 598 of 600 and 48 of 50.
    EXPECT_EQ(client.right, 598);
    EXPECT_EQ(client.bottom, 48);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);

    const auto *native = screen.Find(NativeOf(window));
    ASSERT_NE(native, nullptr);
    EXPECT_TRUE(native->visible);
    EXPECT_TRUE(native->topmost);
    EXPECT_EQ(native->x, 212);
    EXPECT_EQ(native->width, 600);
    EXPECT_EQ(screen.WindowAt(300, 40), NativeOf(window));  // above the later window
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), window);
    EXPECT_EQ(screen.Focused(), NativeOf(window));
    // The last activation message is looked at, because a later loss of activation would show here
    // as WA_INACTIVE.
    EXPECT_EQ(Received(WM_ACTIVATE).back().wParam, static_cast<WPARAM>(WA_ACTIVE));
}

// The second window is made top-most and visible, yet the first stays active: SWP_NOACTIVATE
// separates being in front from being active. Hiding must then reach the native window as well as
// the window's own state.
TEST_F(Geometry, NoActivateLeavesTheFocusWhereItIs)
{
    HWND first = MakeWindow(WS_POPUPWINDOW, 0, 0, 100, 100);
    ShowWindow(first, SW_SHOW);
    HWND second = MakeWindow(WS_POPUPWINDOW, 0, 0, 100, 100);
    SetWindowPos(second, HWND_TOPMOST, 10, 10, 50, 50, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    EXPECT_TRUE(IsWindowVisible(second));
    EXPECT_EQ(GetActiveWindow(), first);
    ShowWindow(second, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(second));
    EXPECT_FALSE(screen.Find(NativeOf(second))->visible);
}

// SetWindowPos asks the procedure first with WM_WINDOWPOSCHANGING, whose
// changes it takes, and tells of the change after with
// WM_WINDOWPOSCHANGED; a call that changes nothing is asked of but not told
// of, and SWP_NOSENDCHANGING leaves the asking out (as the Windows program
// sees under Wine).
TEST_F(Geometry, SetWindowPosAsksTheProcedureFirstAndTakesItsChange)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 0, 0);
    SetWindowPos(window, HWND_TOPMOST, 212, 20, 600, 50, SWP_SHOWWINDOW);
    std::vector<WINDOWPOS> asked, told;
    // The position is copied before x is changed, so asked keeps what the caller wanted and told
    // what came of it. The handler is set after the first placement, which therefore leaves no
    // entries in either list.
    handler = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
        auto *position = reinterpret_cast<WINDOWPOS *>(lParam);
        if (message == WM_WINDOWPOSCHANGING) {
            asked.push_back(*position);
            position->x = 5;
        } else if (message == WM_WINDOWPOSCHANGED) {
            told.push_back(*position);
        }
        return -2;
    };

    // The zero size is ignored because of SWP_NOSIZE, so the window is told of its kept width of
    // 600. Of the requested (100, 100) only y survives, as the handler puts x at 5.
    ASSERT_TRUE(SetWindowPos(window, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].hwnd, window);
    EXPECT_EQ(asked[0].x, 100);
    EXPECT_EQ(asked[0].y, 100);
    EXPECT_EQ(asked[0].flags, static_cast<UINT>(SWP_NOSIZE | SWP_NOZORDER));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].x, 5);
    EXPECT_EQ(told[0].cx, 600);
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, 100);
    // WM_MOVE carries the client area's corner, one border pixel in from the window's: 5 + 1 and
    // 100 + 1.
    EXPECT_EQ(Received(WM_MOVE).back().lParam, MAKELPARAM(6, 101));

    asked.clear();
    told.clear();
    // This asks for the place the window already has, and the handler's x of 5 agrees with it, so
    // nothing differs after the asking.
    SetWindowPos(window, nullptr, 5, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(told.empty()) << "told of a move to where it was";

    asked.clear();
    // Without the asking the handler has no chance to put x back to 5, so the requested 150
    // stands.
    SetWindowPos(window, nullptr, 150, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOSENDCHANGING);
    EXPECT_TRUE(asked.empty());
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 150);
}

TEST_F(Geometry, HitTestFindsCaptionCloseButtonBorderAndClient)
{
    HWND window = MakeWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 100, 200, 100);
    struct Case {
        POINT point;
        LRESULT hit;
    };
    // The points are screen coordinates, as WM_NCHITTEST takes them, for a window from (100, 100)
    // to (300, 200). The close button is probed 13 pixels in from the right edge, at x 287. At x
    // 101 the point is in the 3 pixel frame, which is a plain border as the style has no sizing
    // frame, and x 99 is just outside.
    const Case cases[] = {
        {{150, 110}, HTCAPTION}, {{100 + 200 - 3 - 2 - 8, 112}, HTCLOSE},
        {{101, 150}, HTBORDER},  {{150, 150}, HTCLIENT},
        {{99, 150}, HTNOWHERE},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(testing::Message() << item.point.x << "," << item.point.y);
        EXPECT_EQ(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(item.point.x, item.point.y)),
                  item.hit);
    }
}

}  // namespace

namespace {

// RECT has no comparison operator, so rectangles are compared as text, which checks all four edges
// at once and prints them when they differ.
std::string Shown(const RECT &rect)
{
    return "{" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom) + "}";
}

// The expected rectangles also decide the expected return values: an empty one means that the
// function must return FALSE.
struct RectPairCase {
    const char *name;
    RECT a, b;
    RECT intersection;  // {0, 0, 0, 0} when they share nothing
    RECT combined;      // UnionRect's result
};

// Right and bottom edges are exclusive, so rectangles that meet at x 10 share nothing. An empty
// rectangle is left out of a union and not merged by its edges: plain minimum and maximum of
// {3,4,3,9} and {1,1,2,2} would give {1,1,3,9}, but the result is {1,1,2,2}.
const RectPairCase kRectPairs[] = {
    {"overlapping", {0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, {0, 0, 20, 20}},
    {"one inside the other",
     {0, 0, 100, 100},
     {10, 20, 30, 40},
     {10, 20, 30, 40},
     {0, 0, 100, 100}},
    {"touching edges share nothing", {0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}},
    {"apart", {0, 0, 5, 5}, {50, 60, 70, 80}, {0, 0, 0, 0}, {0, 0, 70, 80}},
    {"negative coordinates",
     {-20, -20, 0, 0},
     {-5, -30, 5, -10},
     {-5, -20, 0, -10},
     {-20, -30, 5, 0}},
    {"an empty one adds nothing to the union",
     {3, 4, 3, 9},
     {1, 1, 2, 2},
     {0, 0, 0, 0},
     {1, 1, 2, 2}},
    {"an inverted one is empty", {10, 10, 0, 0}, {2, 2, 4, 4}, {0, 0, 0, 0}, {2, 2, 4, 4}},
    {"both empty", {5, 5, 5, 5}, {1, 2, 1, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}},
};

TEST(RectangleFunctions, IntersectAndUnionOfPairs)
{
    for (const RectPairCase &c : kRectPairs) {
        SCOPED_TRACE(c.name);
        // Neither function may depend on the order of its operands, so each pair runs both ways
        // round.
        for (bool swapped : {false, true}) {
            const RECT &first = swapped ? c.b : c.a;
            const RECT &second = swapped ? c.a : c.b;
            // The result starts with values no row expects, so a function that returns FALSE but
            // leaves its output untouched fails: an empty result must be written as zeros.
            RECT result{-1, -1, -1, -1};
            EXPECT_EQ(IntersectRect(&result, &first, &second), !IsRectEmpty(&c.intersection));
            EXPECT_EQ(Shown(result), Shown(c.intersection));
            result = RECT{-1, -1, -1, -1};
            EXPECT_EQ(UnionRect(&result, &first, &second), !IsRectEmpty(&c.combined));
            EXPECT_EQ(Shown(result), Shown(c.combined));
        }
    }
}

TEST(RectangleFunctions, PointsOnTheEdges)
{
    const RECT rect{10, 20, 30, 40};
    struct Case {
        POINT point;
        bool inside;
    };
    // Left and top edges are inside, right and bottom are not, so x runs from 10 to 29 and y from
    // 20 to 39.
    const Case cases[] = {
        {{10, 20}, true}, {{29, 39}, true},  {{30, 25}, false}, {{15, 40}, false},
        {{9, 25}, false}, {{15, 19}, false}, {{20, 30}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(PtInRect(&rect, c.point) != FALSE, c.inside);
    }
    // With left equal to right no x can be inside: 5 is not less than 5.
    const RECT empty{5, 5, 5, 10};
    EXPECT_FALSE(PtInRect(&empty, POINT{5, 6}));
    EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
}

// The steps build on each other. The offset turns left 10 into -5 and top 20 into 25; inflating by
// (2, -3) then widens to -7 and 17 but shrinks the height to 28 and 42.
TEST(RectangleFunctions, OffsetAndInflateMoveTheEdges)
{
    RECT rect{10, 20, 30, 40};
    ASSERT_TRUE(OffsetRect(&rect, -15, 5));
    EXPECT_EQ(Shown(rect), Shown(RECT{-5, 25, 15, 45}));
    ASSERT_TRUE(InflateRect(&rect, 2, -3));
    EXPECT_EQ(Shown(rect), Shown(RECT{-7, 28, 17, 42}));
    ASSERT_TRUE(InflateRect(&rect, -20, 0));  // past empty: kept inverted, as on Windows
    // Left becomes -7 + 20 = 13 and right 17 - 20 = -3. The edges have crossed, which IsRectEmpty
    // counts as empty.
    EXPECT_EQ(Shown(rect), Shown(RECT{13, 28, -3, 42}));
    EXPECT_TRUE(IsRectEmpty(&rect));
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
    EXPECT_TRUE(IsRectEmpty(nullptr));
}

}  // namespace
