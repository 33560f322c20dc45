// MessageBoxA: modal over its disabled owner, answered by keys and clicks,
// and ended by a WM_QUIT that it posts again.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/platform/user/headless_desktop.h"

namespace {

// Runs MessageBoxA on the headless display and checks its answers, its place, its painting and
// what it does to its owner. The call stays in a loop of its own until the box is answered, so
// each test gives the user's actions to Script() first. The steps run inside that loop, where the
// box is the active window and GetActiveWindow() finds it. What a step learns is copied to the
// test's locals, because the box is gone when the call returns. ButtonCenter() works out where a
// button lies, for clicks and for looking at pixels.
class MessageBox : public HeadlessDesktop {
protected:
    // Where a button of the open box is, in screen coordinates: buttons sit
    // along the bottom of the client area, 75 pixels wide and 6 apart.
    POINT ButtonCenter(int index, int count)
    {
        HWND box = GetActiveWindow();
        RECT client;
        GetClientRect(box, &client);
        int row = count * 75 + (count - 1) * 6;
        // 81 is a button and its gap, 37 half a button. Two buttons make a row of 156; in a client
        // area 300 wide it starts at 72, and the middle of button 1 is at 72 + 81 + 37 = 190.
        POINT point{(client.right - row) / 2 + index * 81 + 37, client.bottom - 12 - 11};
        ClientToScreen(box, &point);
        return point;
    }
};

TEST_F(MessageBox, OwnerIsDisabledWhileItShowsAndEnabledAfter)
{
    HWND owner = ShowTaglineLike();
    // Starts with the value that fails, so the check holds only if the step ran and found the
    // owner disabled.
    bool ownerEnabled = true;
    HWND box = nullptr, boxParent = nullptr;
    std::string title;
    Script({[&] {
        box = GetActiveWindow();
        boxParent = GetParent(box);
        ownerEnabled = IsWindowEnabled(owner);
        title = screen.Find(NativeOf(box))->title;
        screen.Click(300, 40);  // on the owner: lost
        screen.Key(VK_RETURN, "\r");
    }});
    EXPECT_EQ(MessageBoxA(owner, "Error loading resources.", "Jestomat", MB_ICONERROR), IDOK);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_NE(box, owner);
    EXPECT_EQ(title, "Jestomat");
    EXPECT_EQ(boxParent, owner);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(box));
    // The click on the disabled owner must be dropped, not kept until the box has closed.
    EXPECT_TRUE(Received(WM_LBUTTONUP).empty());
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(MessageBox, CentredOnTheMonitorOfItsOwner)
{
    screen.SetMonitors({{0, 0, 1024, 768}, {1024, 0, 800, 600}});
    struct Placing {
        const char *name;
        int ownerLeft;  // -1: no owner
        RECT monitor;
    };
    // The owner is 600 wide: from 212 it ends at 812, and from 1224 it ends at 1824, so each lies
    // wholly on one monitor.
    const Placing placings[] = {
        {"owner on the primary monitor", 212, {0, 0, 1024, 768}},
        {"owner on the second monitor", 1224, {1024, 0, 1824, 600}},
        {"no owner", -1, {0, 0, 1024, 768}},
    };
    for (const Placing &placing : placings) {
        SCOPED_TRACE(placing.name);
        HWND owner = nullptr;
        if (placing.ownerLeft >= 0) {
            owner = MakeWindow(WS_POPUPWINDOW, placing.ownerLeft, 20, 600, 50);
            ShowWindow(owner, SW_SHOW);
        }
        RECT box{};
        Script({[&] {
            GetWindowRect(GetActiveWindow(), &box);
            screen.Key(VK_RETURN, "\r");
        }});
        MessageBoxA(owner, "Can't add tagline", "Jestomat", MB_ICONERROR);
        const RECT &monitor = placing.monitor;
        // A box 300 wide would start at (1024 - 300) / 2 = 362 on the primary monitor and at 1024
        // + (800 - 300) / 2 = 1274 on the second.
        EXPECT_EQ(box.left,
                  monitor.left + (monitor.right - monitor.left - (box.right - box.left)) / 2);
        EXPECT_EQ(box.top,
                  monitor.top + (monitor.bottom - monitor.top - (box.bottom - box.top)) / 2);
        // Removed before the next round, so that the case without an owner does not run beside a
        // window left on the second monitor.
        if (owner != nullptr) DestroyWindow(owner);
    }
}

TEST_F(MessageBox, KeysAnswerByTheButtonsTheBoxHas)
{
    struct Case {
        const char *name;
        UINT type;
        std::vector<std::pair<unsigned, const char *>> keys;
        int result;
    };
    // Esc answers a box that has Cancel or nothing but OK. Yes/No has no button for it, so the box
    // stays and the Enter after it takes the default, Yes. MB_DEFBUTTON2 and the right arrow both
    // make Enter answer with the second button.
    const Case cases[] = {
        {"Esc on OK", MB_OK, {{VK_ESCAPE, "\x1b"}}, IDOK},
        {"space on OK", MB_OK | MB_ICONWARNING, {{VK_SPACE, " "}}, IDOK},
        {"mnemonic No", MB_YESNO | MB_ICONQUESTION, {{'N', "n"}}, IDNO},
        {"Esc does nothing on Yes/No", MB_YESNO, {{VK_ESCAPE, "\x1b"}, {VK_RETURN, "\r"}}, IDYES},
        {"second default", MB_YESNO | MB_DEFBUTTON2, {{VK_RETURN, "\r"}}, IDNO},
        {"arrow then Enter", MB_YESNO, {{VK_RIGHT, ""}, {VK_RETURN, "\r"}}, IDNO},
        {"Esc cancels", MB_OKCANCEL, {{VK_ESCAPE, "\x1b"}}, IDCANCEL},
    };
    HWND owner = ShowTaglineLike();
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        std::vector<std::function<void()>> steps;
        for (auto key : item.keys) steps.push_back([&, key] { screen.Key(key.first, key.second); });
        Script(steps);
        EXPECT_EQ(MessageBoxA(owner, "Are you sure?", "Jestomat", item.type), item.result);
        // One owner serves all the cases, so each box has to enable it again.
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

TEST_F(MessageBox, ClickOnAButtonAnswers)
{
    HWND owner = ShowTaglineLike();
    Script({[&] {
        // Buttons count from 0 at the left, so No is button 1 of 2.
        POINT no = ButtonCenter(1, 2);
        screen.Click(no.x, no.y);
    }});
    EXPECT_EQ(MessageBoxA(owner, "Are you sure you want to delete this wonderful tagline?!!!",
                          "Jestomat", MB_ICONQUESTION | MB_YESNO),
              IDNO);
}

TEST_F(MessageBox, CloseButtonWorksOnlyWhereEscWould)
{
    struct Case {
        UINT type;
        int result;
    };
    // The first two types have a Cancel button, and the click alone gives IDCANCEL. The other two
    // have none, so the click leaves the box open and Enter gives Yes or Abort.
    for (Case item : {Case{MB_OKCANCEL, IDCANCEL}, Case{MB_RETRYCANCEL, IDCANCEL},
                      Case{MB_YESNO, IDYES}, Case{MB_ABORTRETRYIGNORE, IDABORT}}) {
        SCOPED_TRACE(item.type);
        auto clickClose = [&] {
            RECT outer;
            GetWindowRect(GetActiveWindow(), &outer);
            // Measured from the corner of the whole window, since the caption lies outside the
            // client area.
            POINT close{outer.right - 3 - 2 - 8, outer.top + 3 + 9};
            screen.Click(close.x, close.y);
        };
        // Where the close button does nothing, Enter answers with the first button.
        Script({clickClose, [&] { screen.Key(VK_RETURN, "\r"); }});
        EXPECT_EQ(MessageBoxA(nullptr, "Close me", "Jestomat", item.type), item.result);
    }
}

TEST_F(MessageBox, TextLinesAreSplitAtLineBreaks)
{
    RECT one{}, two{};
    // One script serves both boxes: the first step answers the first call, the second step the
    // second.
    Script({[&] {
                GetWindowRect(GetActiveWindow(), &one);
                screen.Key(VK_RETURN, "\r");
            },
            [&] {
                GetWindowRect(GetActiveWindow(), &two);
                screen.Key(VK_RETURN, "\r");
            }});
    MessageBoxA(nullptr, "The delay must be between 1 and 65 seconds", "Jestomat", MB_OK);
    MessageBoxA(nullptr, "The delay must be between\n1 and 65 seconds", "Jestomat", MB_OK);
    // The texts differ only in a line break for a space, so the second box must be taller and
    // narrower.
    EXPECT_GT(two.bottom - two.top, one.bottom - one.top);
    EXPECT_LT(two.right - two.left, one.right - one.left);
}

TEST_F(MessageBox, OwnerStillPaintsWhileTheBoxShows)
{
    HWND owner = ShowTaglineLike();
    // The paint owed from showing the owner is done here; left in the queue, it would pass for the
    // one asked for below.
    DrainQueue();
    log.clear();
    // The first step only asks for a repaint, and the box's loop has to dispatch it before Enter
    // ends the box.
    Script({[&] { InvalidateRect(owner, nullptr, TRUE); }, [&] { screen.Key(VK_RETURN, "\r"); }});
    MessageBoxA(owner, "Good call.", "Whew!", MB_OK);
    bool ownerPainted = false;
    for (const RecordedMessage &entry : Received(WM_PAINT)) ownerPainted |= entry.window == owner;
    EXPECT_TRUE(ownerPainted);
}

TEST_F(MessageBox, QuitEndsTheBoxAndReachesTheLoopOutside)
{
    HWND owner = ShowTaglineLike();
    Script({[] { PostQuitMessage(5); }});
    MessageBoxA(owner, "Good call.", "Whew!", MB_OK);
    // With the idle hook gone, GetMessageA below can be answered only by what the box left in the
    // queue.
    screen.OnIdle(nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG message;
    EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
    // The exit code has to survive the second posting.
    EXPECT_EQ(message.wParam, 5u);
}

TEST_F(MessageBox, TheFocusedButtonShowsTheFocusDotsAndTabMovesThem)
{
    // The dots run along the face three pixels inside the button's outline:
    // on the button's left inner column, every other pixel is dark.
    auto dotted = [this](int index) {
        HWND box = GetActiveWindow();
        POINT center = ButtonCenter(index, 2);
        RECT outer;
        GetWindowRect(box, &outer);
        // 37 left of the middle is the button's edge, and the dots run 4 further in. PixelAt
        // counts from the window's outer corner, so its place on the screen is taken off.
        int column = center.x - 37 + 4 - outer.left, dark = 0;
        for (int y = center.y - 6; y < center.y + 6; ++y)
            dark += screen.PixelAt(NativeOf(box), column, y - outer.top) == 0;
        // Twelve rows are looked at, so dots in every other one make 6; 5 leaves room for one
        // miss.
        return dark >= 5;
    };
    std::vector<bool> ok, cancel;
    auto look = [&] {
        ok.push_back(dotted(0));
        cancel.push_back(dotted(1));
    };
    // Looks before and after Tab, so each vector gets two entries: OK has the dots first, then
    // Cancel.
    Script({look, [&] { screen.Key(VK_TAB, "\t"); }, look, [&] { screen.Key(VK_ESCAPE, "\x1b"); }});
    MessageBoxA(ShowTaglineLike(), "Delete it?", "Jestomat", MB_OKCANCEL);
    EXPECT_EQ(ok, (std::vector<bool>{true, false}));
    EXPECT_EQ(cancel, (std::vector<bool>{false, true}));
}

TEST_F(MessageBox, ErrorIconIsRed)
{
    uint32_t center = 0;
    Script({[&] {
        HWND box = GetActiveWindow();
        POINT icon{12 + 8, 12 + 16};  // left of the cross's middle
        ClientToScreen(box, &icon);
        RECT outer;
        GetWindowRect(box, &outer);
        // The point goes from client to screen to window coordinates, because the pixels include
        // the frame and the caption.
        center = screen.PixelAt(NativeOf(box), icon.x - outer.left, icon.y - outer.top);
        screen.Key(VK_RETURN, "\r");
    }});
    MessageBoxA(nullptr, "Error opening input file.", "Jestomat", MB_ICONERROR);
    // Pixels are read as 0xRRGGBB, the reverse of a COLORREF, in which red would be 0x0000FF.
    EXPECT_EQ(center, 0xFF0000u);
}

}  // namespace
