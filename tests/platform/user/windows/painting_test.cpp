// The paint cycle: update regions, WM_ERASEBKGND with the class brush, the
// frame, and the pixels that reach the display.
#include <gtest/gtest.h>

#include "tests/platform/user/headless_desktop.h"

namespace {

using Painting = HeadlessDesktop;

// Display pixels have red in the high byte and blue in the low one, unlike a COLORREF. Grey and
// black read the same both ways, but the caption's blue below does not.
constexpr uint32_t kLightGray = 0xC0C0C0;
constexpr uint32_t kBlack = 0x000000;

// A single WM_PAINT is fetched and dispatched by hand, so the test sees that one dispatch erases
// once and leaves nothing to paint. The window is 600 by 50: its corner pixels belong to the
// border, and the pixels one step inward are the client area's first and last.
TEST_F(Painting, ShownWindowIsErasedWithTheClassBrushInsideItsBorder)
{
    HWND window = ShowTaglineLike();
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_PAINT));
    DispatchMessageA(&message);
    EXPECT_EQ(Received(WM_ERASEBKGND).size(), 1u);
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));  // painted: no more WM_PAINT

    display::NativeWindow native = NativeOf(window);
    EXPECT_EQ(screen.PixelAt(native, 0, 0), kBlack);
    EXPECT_EQ(screen.PixelAt(native, 599, 49), kBlack);
    EXPECT_EQ(screen.PixelAt(native, 1, 1), kLightGray);
    EXPECT_EQ(screen.PixelAt(native, 598, 48), kLightGray);
}

TEST_F(Painting, InvalidateAndUpdateRepaintBeforeReturning)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 100, 50);
    ShowWindow(window, SW_SHOW);
    // Showing the window already paints it. Those messages are handled and forgotten here, so that
    // the counts below start from zero.
    DrainQueue();
    log.clear();
    RECT painted{};
    handler = [&](HWND self, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message != WM_PAINT) return -2;
        PAINTSTRUCT paint;
        BeginPaint(self, &paint);
        painted = paint.rcPaint;
        EndPaint(self, &paint);
        return 0;
    };
    // No message is fetched between these calls and the checks: UpdateWindow has to send WM_PAINT
    // itself. The painted rectangle is in client coordinates, 100 - 2 by 50 - 2.
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    ASSERT_EQ(Received(WM_PAINT).size(), 1u);
    EXPECT_EQ(Received(WM_ERASEBKGND).size(), 1u);
    EXPECT_EQ(painted.right, 98);
    EXPECT_EQ(painted.bottom, 48);
    UpdateWindow(window);  // nothing left to paint
    EXPECT_EQ(Received(WM_PAINT).size(), 1u);

    // The handler overwrites painted at each paint, so it now holds only the invalidated part. The
    // erase count stays at 1 because this region was added without asking for an erase.
    RECT part{10, 10, 20, 20};
    InvalidateRect(window, &part, FALSE);
    UpdateWindow(window);
    EXPECT_EQ(Received(WM_ERASEBKGND).size(), 1u);  // no erase asked for
    EXPECT_TRUE(EqualRect(&painted, &part));
}

TEST_F(Painting, DrawingInThePaintReachesTheDisplay)
{
    HWND window = MakeWindow(WS_POPUP, 0, 0, 20, 20);
    handler = [](HWND self, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message != WM_PAINT) return -2;
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(self, &paint);
        // FillRect leaves out the right and bottom edges, so pixels 5 to 9 turn black and 10 keeps
        // the class brush's grey. A bare popup has no frame, which makes client and window
        // coordinates the same here.
        RECT square{5, 5, 10, 10};
        FillRect(dc, &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(self, &paint);
        return 0;
    };
    ShowWindow(window, SW_SHOW);
    DrainQueue();
    EXPECT_EQ(screen.PixelAt(NativeOf(window), 4, 4), kLightGray);
    EXPECT_EQ(screen.PixelAt(NativeOf(window), 5, 5), kBlack);
    EXPECT_EQ(screen.PixelAt(NativeOf(window), 9, 9), kBlack);
    EXPECT_EQ(screen.PixelAt(NativeOf(window), 10, 10), kLightGray);
}

TEST_F(Painting, HiddenWindowsAreNotPainted)
{
    HWND window = MakeWindow(WS_POPUP, 0, 0, 20, 20);
    InvalidateRect(window, nullptr, TRUE);
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    // Whatever the hidden window had gathered is dropped first, so the WM_PAINT found afterwards
    // comes from showing it.
    ValidateRect(window, nullptr);
    ShowWindow(window, SW_SHOW);
    EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(Painting, ExposeRestoresPixelsFromTheSurface)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 20, 20);
    ShowWindow(window, SW_SHOW);
    DrainQueue();
    // This colour is written straight to the display and not through the window's device context,
    // so the window's surface still holds the proper picture. The expose must copy that picture
    // back without asking the procedure to paint, which is why no WM_PAINT may appear.
    std::vector<uint32_t> scribble(20 * 20, 0x123456);
    screen.PutPixels(NativeOf(window), scribble.data(), 20, 0, 0, 20, 20);
    screen.RequestExpose(NativeOf(window));
    log.clear();
    DrainQueue();
    EXPECT_EQ(screen.PixelAt(NativeOf(window), 0, 0), kBlack);
    EXPECT_EQ(screen.PixelAt(NativeOf(window), 5, 5), kLightGray);
    EXPECT_TRUE(Received(WM_PAINT).empty());
}

TEST_F(Painting, ChildWindowsDrawIntoTheirTopLevelWindow)
{
    WNDCLASSA white{};
    white.lpfnWndProc = DefWindowProcA;
    white.lpszClassName = "WhiteChild";
    // A system colour plus one stands for a brush in a window class; the added one keeps colour
    // index 0 apart from no brush.
    white.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
    WNDCLASSA known;
    // The class is not unregistered at the end, so a repeated run in the same process finds it
    // there, and registering it again would fail.
    if (!GetClassInfoA(nullptr, "WhiteChild", &known)) {
        ASSERT_NE(RegisterClassA(&white), 0);
    }
    HWND window = MakeWindow(WS_POPUP | WS_CAPTION, 100, 100, 200, 100);
    HWND child = CreateWindowExA(0, "WhiteChild", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 20,
                                 20, window, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    ShowWindow(window, SW_SHOW);
    DrainQueue();
    display::NativeWindow native = NativeOf(window);
    constexpr int kLeft = 3, kTop = 22;  // the client area's origin in the window
    // The child takes pixels 10 to 29 of the client area both ways. Its border is on 10 and 29 and
    // its white inside runs from 11 to 28, so 9 and 30 must still show the parent.
    EXPECT_EQ(screen.PixelAt(native, kLeft + 9, kTop + 9), kLightGray);
    EXPECT_EQ(screen.PixelAt(native, kLeft + 10, kTop + 10), kBlack);
    EXPECT_EQ(screen.PixelAt(native, kLeft + 11, kTop + 11), 0xFFFFFFu);
    EXPECT_EQ(screen.PixelAt(native, kLeft + 28, kTop + 28), 0xFFFFFFu);
    EXPECT_EQ(screen.PixelAt(native, kLeft + 29, kTop + 29), kBlack);
    EXPECT_EQ(screen.PixelAt(native, kLeft + 30, kTop + 30), kLightGray);

    // Moving the child paints the parent where it was.
    MoveWindow(child, 50, 10, 20, 20, TRUE);
    // The child now starts at 50, so its white begins at 51, and the pixel at 11 that was white
    // must be the parent's grey again.
    DrainQueue();
    EXPECT_EQ(screen.PixelAt(native, kLeft + 11, kTop + 11), kLightGray);
    EXPECT_EQ(screen.PixelAt(native, kLeft + 51, kTop + 11), 0xFFFFFFu);
}

TEST_F(Painting, CaptionShowsActivationInTheClassicColours)
{
    HWND window = MakeWindow(WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 100, 200, 100, nullptr,
                             WS_EX_DLGMODALFRAME);
    ShowWindow(window, SW_SHOW);
    DrainQueue();
    display::NativeWindow native = NativeOf(window);
    EXPECT_EQ(screen.PixelAt(native, 0, 0), kLightGray);   // outer light edge
    EXPECT_EQ(screen.PixelAt(native, 1, 1), 0xFFFFFFu);    // inner highlight
    EXPECT_EQ(screen.PixelAt(native, 199, 99), kBlack);    // outer dark edge
    EXPECT_EQ(screen.PixelAt(native, 150, 4), 0x000080u);  // active caption, past the title
    // The new window takes the activation but lies well away from the first, so the changed
    // caption comes from the loss of activation and not from being covered.
    HWND other = MakeWindow(WS_POPUP, 500, 500, 10, 10);
    ShowWindow(other, SW_SHOW);
    DrainQueue();
    EXPECT_EQ(screen.PixelAt(native, 150, 4), 0x808080u);  // inactive
}

}  // namespace

// The system's colour brushes are the system's, as stock objects are: a
// program that deletes one leaves the frames, menus and controls that paint
// with it unharmed.
TEST(SystemColourBrushes, OutliveTheirDeletion)
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // The bitmap is made to match the screen, not the memory context: a fresh memory context holds
    // a monochrome bitmap, and one made to match it could not keep the colour.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 3);
    ReleaseDC(nullptr, screen);
    HGDIOBJ original = SelectObject(memory, bitmap);
    const RECT all = {0, 0, 3, 3};
    HBRUSH face = GetSysColorBrush(COLOR_3DFACE);
    // The deletion reports success and yet must leave the handle working, and asking for the
    // colour again must give the same brush.
    EXPECT_TRUE(DeleteObject(face));
    EXPECT_EQ(FillRect(memory, &all, face), 1) << "still usable";
    EXPECT_EQ(GetPixel(memory, 1, 1), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(GetSysColorBrush(COLOR_3DFACE), face);
    // The first bitmap goes back in before the deletions, as a bitmap cannot be deleted while it
    // is selected into a device context.
    SelectObject(memory, original);
    DeleteObject(bitmap);
    DeleteDC(memory);
}
