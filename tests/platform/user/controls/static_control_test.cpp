// Static text: '&' shows as an underline under the next letter, and the
// text wraps at spaces within the control.
#include <gtest/gtest.h>

#include <set>

#include "tests/platform/user/dialog_desktop.h"

namespace {

// Steps gather values into locals of the test, and the checks run after RunDialog has returned.
class StaticControl : public DialogDesktop {
protected:
    // The label's pixels after its text became `text`.
    std::vector<uint32_t> LabelPixels(HWND label, const char *text)
    {
        SetWindowTextA(label, text);
        // Paints at once; without it the loop below would read the pixels of the old text.
        UpdateWindow(Dialog());
        RECT rect, dialog;
        GetWindowRect(label, &rect);
        GetWindowRect(Dialog(), &dialog);
        std::vector<uint32_t> pixels;
        // The label is drawn on the dialog's native window, so its screen position is made
        // relative to the dialog's outer corner, frame included. Rows follow one another from the
        // top.
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                pixels.push_back(
                    screen.PixelAt(NativeOf(Dialog()), x - dialog.left, y - dialog.top));
        }
        return pixels;
    }
};

TEST_F(StaticControl, AmpersandUnderlinesTheNextLetterOnly)
{
    HWND owner = ShowTaglineLike();
    std::set<size_t> differingRows;
    size_t rowWidth = 0;
    RunDialog("DelayDialog", owner,
              {[&] {
                   // The label carries the shared id 0xFFFF, so it is reached as the control after
                   // Cancel in template order.
                   HWND label = GetWindow(Control(IDCANCEL), GW_HWNDNEXT);
                   RECT rect;
                   GetClientRect(label, &rect);
                   // Dividing an index by this gives the row only because the label has no border,
                   // which makes client and window width equal. At 35 pixels wide, index 423 is
                   // row 12.
                   rowWidth = static_cast<size_t>(rect.right);
                   std::vector<uint32_t> marked = LabelPixels(label, "&Delay");
                   std::vector<uint32_t> plain = LabelPixels(label, "Delay");
                   for (size_t i = 0; i < marked.size(); ++i) {
                       if (marked[i] != plain[i]) differingRows.insert(i / rowWidth);
                   }
               },
               [&] { PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0); }});
    EXPECT_EQ(differingRows.size(), 1u) << "one row: the underline";
}

TEST_F(StaticControl, LongTextWrapsOntoTheNextLine)
{
    HWND owner = ShowTaglineLike();
    // Both start at the value that fails, so a step that never runs can't pass the test.
    bool secondLineInked = false, secondLineInkedBefore = true;
    RunDialog("AddLineDialog", owner,
              {[&] {
                   HWND label = GetWindow(Control(101), GW_HWNDPREV);
                   // Two lines of room.
                   SetWindowPos(label, nullptr, 0, 0, 49, 26, SWP_NOMOVE | SWP_NOZORDER);
                   auto inked = [&](const char *text) {
                       std::vector<uint32_t> pixels = LabelPixels(label, text);
                       bool any = false;
                       // Skips the first text line, 13 rows of 49 pixels: the scan covers indices
                       // 637 to 1273. A pixel of 0 is black text.
                       for (size_t i = 13 * 49; i < pixels.size(); ++i) any |= pixels[i] == 0;
                       return any;
                   };
                   secondLineInkedBefore = inked("Tag");
                   secondLineInked = inked("Tag line text");
               },
               [&] { PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0); }});
    EXPECT_FALSE(secondLineInkedBefore);
    EXPECT_TRUE(secondLineInked);
}

}  // namespace
