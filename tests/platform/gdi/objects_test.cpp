// GDI objects and device contexts: what SelectObject gives back, stock
// objects, deletion, and handles the layer does not know.
#include <gtest/gtest.h>

#include "platform/win32.h"
#include "tests/platform/gdi/canvas.h"

namespace {

// Exercises selection and deletion of GDI objects on fresh canvases and memory contexts, whose
// starting objects are known. SelectObject gives back the object it pushed out, so a chain of
// selections shows what the context held at each step. Objects made by a test leave their context
// before they are deleted, because DeleteObject refuses one that is still selected. Addresses and
// indexes that name no object are expected to give the plain failure value.
constexpr uint32_t kWhite = 0xFFFFFF;

TEST(SelectObject, GivesBackWhatItReplacedStartingFromTheDefaults)
{
    Canvas canvas(4, 4, kWhite);
    HDC dc = canvas.Dc();
    HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    HPEN blue = CreatePen(PS_SOLID, 0, RGB(0, 0, 255));
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));

    EXPECT_EQ(SelectObject(dc, red), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, blue), red);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), blue);
    EXPECT_EQ(SelectObject(dc, green), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), green);
    // The system font is already the default, so selecting it gives back the same handle.
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FONT));

    // The stock pen and brush were selected again above, so none of the three is still in the
    // context.
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(blue));
    EXPECT_TRUE(DeleteObject(green));
}

TEST(SelectObject, MemoryContextsStartWithAOnePixelBitmapAndTakeBitmapsInTurn)
{
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 5, 3);
    HGDIOBJ original = SelectObject(memory, bitmap);
    ASSERT_NE(original, nullptr);
    BITMAP size = {};
    GetObjectA(original, sizeof size, &size);
    EXPECT_EQ(size.bmWidth, 1);
    EXPECT_EQ(size.bmHeight, 1);

    // A bitmap is in one memory context at a time, and a window context
    // takes none.
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, bitmap), nullptr);
    Canvas canvas(2, 2, kWhite);
    EXPECT_EQ(SelectObject(canvas.Dc(), bitmap), nullptr);

    // Taking the bitmap out of its first context frees it for the other one, which was refused it
    // above.
    EXPECT_EQ(SelectObject(memory, original), bitmap);
    EXPECT_NE(SelectObject(other, bitmap), nullptr);
    // The bitmap is still selected here. It can be deleted below only because its context goes
    // first.
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(DeleteObject, LeavesStockObjectsAndRefusesSelectedOnes)
{
    Canvas canvas(3, 3, kWhite);
    const RECT all = {0, 0, 3, 3};
    HGDIOBJ grey = GetStockObject(LTGRAY_BRUSH);
    // Deleting a stock object reports success but does nothing: the same handle still fills with
    // its colour afterwards.
    EXPECT_TRUE(DeleteObject(grey));
    EXPECT_EQ(FillRect(canvas.Dc(), &all, static_cast<HBRUSH>(grey)), 1) << "still usable";
    EXPECT_EQ(canvas.At(1, 1), 0xC0C0C0u);
    EXPECT_EQ(GetStockObject(LTGRAY_BRUSH), grey);

    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ kept = SelectObject(canvas.Dc(), pen);
    EXPECT_FALSE(DeleteObject(pen)) << "selected into a context";
    SelectObject(canvas.Dc(), kept);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen)) << "already deleted";
}

TEST(Handles, UnknownHandlesAreRefusedNotFollowed)
{
    int notAnObject = 0;
    Canvas canvas(2, 2, kWhite);
    EXPECT_EQ(SelectObject(canvas.Dc(), &notAnObject), nullptr);
    EXPECT_FALSE(DeleteObject(&notAnObject));
    EXPECT_EQ(GetObjectA(&notAnObject, sizeof(BITMAP), &notAnObject), 0);
    EXPECT_FALSE(Rectangle(reinterpret_cast<HDC>(&notAnObject), 0, 0, 1, 1));
    EXPECT_EQ(CreatePatternBrush(reinterpret_cast<HBITMAP>(&notAnObject)), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(99), nullptr);

    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_FALSE(DeleteDC(memory));
}

}  // namespace
