// Whole runs of the Windows program on the real API (under Wine in the
// project's tests), watched from the test's own process: the window's class,
// styles and place, the timer, the keys, the menu, the dialogs, the message
// boxes and what each command leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/app/windows_run.h"
#include "tests/store/store_fixture.h"
#include "tests/support/case_name.h"

namespace {

using namespace std::string_literals;

const std::string kTwoTaglines = DataFileImage(2, "first\0second\0"s);

class WholeRun : public testing::Test {
protected:
    void SetUp() override
    {
        run.WriteFile("TAGLINES.TAG", kTwoTaglines);
        // No timer: the test takes its time.
        run.SetDelay("None");
    }
    // Ends the run with a left click, as a user would.
    void Close()
    {
        PostMessageA(run.Window(), WM_LBUTTONUP, 0, MAKELPARAM(100, 10));
        EXPECT_EQ(run.WaitExit(), 0);
    }
    std::string DataFile() const { return TempFolder::Read(run.DataFilePath()); }

    WindowsRun run;
};

RECT Desktop()
{
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    return desktop;
}

TEST_F(WholeRun, TheWindowIsAPopupWithASystemMenuTopMostCentredTwentyPixelsBelowTheTop)
{
    ASSERT_TRUE(run.Start());
    HWND window = run.Window();
    EXPECT_EQ(run.CallsOf("class"), std::vector<std::string>{
        "class Jestomat, style 3, icon JESTOMAT of the program, cursor arrow, background light grey, "
        "extra 0 0, no menu, of the program"});
    EXPECT_EQ(GetClassLongA(window, GCL_STYLE), static_cast<DWORD>(CS_HREDRAW | CS_VREDRAW));
    // The system creates every popup with WS_CLIPSIBLINGS; the rest is the
    // program's own.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & ~WS_CLIPSIBLINGS,
              static_cast<DWORD>(WS_POPUP | WS_BORDER | WS_SYSMENU | WS_VISIBLE));
    EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE), WS_EX_TOPMOST);
    EXPECT_EQ(RectOf(window), std::to_string((Desktop().right - 600) / 2) + ",20 600x50");
    EXPECT_EQ(TextOf(window), "Jestomat");
    Close();
}

struct TextCase {
    const char *name;
    int width;      // of the tagline, in pixels of the system font
    bool shownWhole;
};

void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }

// A tagline of exactly `width` pixels in the system font, as measured in the
// test's own screen context, which shares the probe's font; empty when no
// run of two letters makes that width.
std::string TaglineOfWidth(int width)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ kept = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    auto measure = [dc](const std::string &text) {
        SIZE size{};
        GetTextExtentPointA(dc, text.data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    std::string found;
    for (const char *pair : {"il", "x.", "mi", "W'"}) {
        const int wide = measure(std::string(1, pair[0])), narrow = measure(std::string(1, pair[1]));
        for (int n = 0; n * wide <= width && found.empty(); ++n) {
            if (narrow == 0 || (width - n * wide) % narrow != 0) continue;
            const std::string text = std::string(n, pair[0]) + std::string((width - n * wide) / narrow, pair[1]);
            if (measure(text) == width) found = text;
        }
        if (!found.empty()) break;
    }
    SelectObject(dc, kept);
    ReleaseDC(nullptr, dc);
    return found;
}

class TaglineText : public WholeRun, public testing::WithParamInterface<TextCase> {};

TEST_P(TaglineText, IsDrawnCentredOnColumn299AndShownWholeUpTo579Pixels)
{
    const std::string tagline = TaglineOfWidth(GetParam().width);
    ASSERT_FALSE(tagline.empty());
    run.WriteFile("TAGLINES.TAG", DataFileImage(1, tagline + '\0'));
    ASSERT_TRUE(run.Start());
    const std::string drawn = run.WaitForCall("text");
    // Bottom and centre (14), transparent (1).
    const std::string expected = "text at 299,41 align 14 mode 1 \"";
    ASSERT_EQ(drawn.substr(0, expected.size()), expected);
    const std::string text = drawn.substr(expected.size(), drawn.size() - expected.size() - 1);
    if (GetParam().shownWhole) {
        EXPECT_EQ(text, tagline);
    } else {
        EXPECT_EQ(text, tagline.substr(0, tagline.size() - 1)) << "one character too many is cut";
    }
    Close();
}

INSTANTIATE_TEST_SUITE_P(Widths, TaglineText,
                         testing::Values(TextCase{"ExactlyTheLimit", 579, true}, TextCase{"OnePixelMore", 580, false}),
                         CaseName());

struct DelayCase {
    const char *name;
    const char *profile;
    int periodMs;
};

void PrintTo(const DelayCase &c, std::ostream *os) { *os << c.name; }

class AutoExit : public WholeRun, public testing::WithParamInterface<DelayCase> {};

long long TimeOf(const std::string &line) { return std::stoll(line.substr(line.rfind(' ') + 1)); }

TEST_P(AutoExit, TheTimerIsSetForTheDelayAtTheFirstPaintAndClosesTheWindowThen)
{
    const DelayCase &c = GetParam();
    run.SetDelay(c.profile);
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(run.WaitExit(4 * c.periodMs), 0);
    const std::vector<std::string> timers = run.CallsOf("timer"), quits = run.CallsOf("quit");
    ASSERT_EQ(timers.size(), 1u) << testing::PrintToString(run.Calls());
    EXPECT_EQ(timers[0].substr(0, timers[0].rfind(" at ")), "timer 1 " + std::to_string(c.periodMs));
    ASSERT_EQ(quits.size(), 1u);
    // Timers are late by a tick or a busy machine, never early; twice the
    // delay is far out.
    const long long closedAfter = TimeOf(quits[0]) - TimeOf(timers[0]);
    EXPECT_GE(closedAfter, c.periodMs - 20);
    EXPECT_LT(closedAfter, c.periodMs * 3 / 2);
}

INSTANTIATE_TEST_SUITE_P(Delays, AutoExit,
                         testing::Values(DelayCase{"OneSecond", "1", 1000}, DelayCase{"TwoSeconds", "2", 2000}),
                         CaseName());

struct KeyCase {
    const char *name;
    UINT virtualKey;
    bool closes;
};

void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class KeyDismissal : public WholeRun, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyDismissal, AKeyThatTypesACharacterClosesTheWindowOthersDoNot)
{
    ASSERT_TRUE(run.Start());
    run.Press(GetParam().virtualKey, run.Window());
    const bool open = run.Settle();
    EXPECT_EQ(!open, GetParam().closes) << testing::PrintToString(run.Calls());
    if (open) Close();
    else EXPECT_EQ(run.WaitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDismissal,
    testing::Values(KeyCase{"Letter", 'A', true}, KeyCase{"Digit", '7', true}, KeyCase{"Space", VK_SPACE, true},
                    KeyCase{"Enter", VK_RETURN, true}, KeyCase{"Escape", VK_ESCAPE, true},
                    KeyCase{"Backspace", VK_BACK, true}, KeyCase{"Tab", VK_TAB, true},
                    KeyCase{"Arrow", VK_LEFT, false}, KeyCase{"F1", VK_F1, false}, KeyCase{"Shift", VK_SHIFT, false}),
    CaseName());

// `start /min` asks for a minimised window; the program shows its own way.
TEST_F(WholeRun, StartedMinimisedTheWindowShowsAllTheSame)
{
    ASSERT_TRUE(run.Start("", SW_SHOWMINNOACTIVE));
    EXPECT_TRUE(IsWindowVisible(run.Window()));
    EXPECT_FALSE(IsIconic(run.Window()));
    EXPECT_EQ(RectOf(run.Window()), std::to_string((Desktop().right - 600) / 2) + ",20 600x50");
    Close();
}

}  // namespace
