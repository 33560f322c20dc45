// TrackPopupMenu on the menu model: placement, the pointer grab, choosing
// by click, keys and mnemonics, closing without a choice, grayed items.
#include <gtest/gtest.h>

#include "platform/user/menus/menu_model.h"
#include "tests/platform/user/headless_desktop.h"

namespace {

// Drives TrackPopupMenu on a menu built straight from menu model objects, over an owner window
// placed like the tagline's. Track() returns only when the menu has closed, so tests hand their
// user actions to Script() beforehand; the steps run inside the menu's loop, where Open() finds
// the native popup and Row() turns a height in it into a screen point. A choice reaches the owner
// as a posted WM_COMMAND, so Commands() drains the queue before it reads the log of the recording
// window procedure. Where the menu should stay open, a later Esc step closes it.
constexpr UINT kAdd = 1124, kDelete = 1125, kDelay = 1126, kAbout = 1127;

class PopupMenu : public HeadlessDesktop {
protected:
    void SetUp() override
    {
        // The display and the window class have to be in place before the owner can be made.
        HeadlessDesktop::SetUp();
        MenuObject *popup = NewMenuObject();
        auto item = [](UINT id, const char *text, UINT state = 0) {
            MenuItem made;
            made.id = id;
            made.text = text;
            made.state = state;
            return made;
        };
        MenuItem separator;
        separator.separator = true;
        popup->items = {item(kAdd, "&Add tagline..."), item(kDelete, "&Delete tagline", MF_GRAYED),
                        separator, item(kDelay, "Change de&lay..."), item(kAbout, "A&bout...")};
        menu = HandleOfMenu(popup);
        owner = ShowTaglineLike();
        DrainQueue();
        // Drops what showing the owner caused, so that the log holds only what tracking the menu
        // brings.
        log.clear();
    }

    void TearDown() override
    {
        // Also runs after a test whose menu is already destroyed; the second call is then refused
        // and returns FALSE.
        DestroyMenu(menu);
        HeadlessDesktop::TearDown();
    }

    // The open menu's native window and its rectangle on the screen.
    const display::HeadlessBackend::NativeState *Open() const
    {
        // Gives null when no menu is open, so Row(), which does not check, may be used only while
        // one shows.
        for (const auto *native : screen.Stack()) {
            if (native->kind == display::WindowKind::Popup) return native;
        }
        return nullptr;
    }

    // The screen point in the middle of the menu's row at `y` from its top.
    POINT Row(int y) const { return POINT{Open()->x + Open()->width / 2, Open()->y + y}; }

    // The commands that reached the owner.
    std::vector<WPARAM> Commands()
    {
        DrainQueue();
        std::vector<WPARAM> ids;
        for (const RecordedMessage &entry : Received(WM_COMMAND)) ids.push_back(entry.wParam);
        return ids;
    }

    // Without TPM_RETURNCMD the result is no item id: the tests expect TRUE for a choice and FALSE
    // for none, and the id comes by WM_COMMAND.
    BOOL Track() { return TrackPopupMenu(menu, TPM_CENTERALIGN, 512, 60, 0, owner, nullptr); }

    HMENU menu = nullptr;
    HWND owner = nullptr;
};

TEST_F(PopupMenu, OpensCentredOnThePointAndTakesThePointer)
{
    display::HeadlessBackend::NativeState seen;
    display::NativeWindow grabbed = 0;
    Script({[&] {
        // Copied, not pointed to, because the native popup is gone by the time the checks below
        // run.
        seen = *Open();
        grabbed = screen.Grabbed();
        screen.Key(VK_ESCAPE, "\x1b");
    }});
    EXPECT_FALSE(Track());
    EXPECT_EQ(seen.x, 512 - seen.width / 2);
    EXPECT_EQ(seen.y, 60);
    EXPECT_TRUE(seen.topmost);
    EXPECT_EQ(grabbed, seen.id);
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(screen.Grabbed(), 0u);
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(Received(WM_CHAR).empty());  // Esc was the menu's
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(PopupMenu, StaysOnTheMonitorOfThePoint)
{
    // The monitors meet at x = 1024; the second is shorter and ends at x = 1824 and y = 600.
    screen.SetMonitors({{0, 0, 1024, 768}, {1024, 0, 800, 600}});
    struct Opening {
        const char *name;
        POINT at;
        bool left;   // the menu's right edge meets the monitor's
        bool above;  // it opens upwards
    };
    const Opening openings[] = {
        {"near the seam, on the primary monitor", {1020, 60}, true, false},
        {"near the bottom of the second monitor", {1500, 595}, false, true},
        {"past the right edge of the second monitor", {1823, 60}, true, false},
    };
    for (const Opening &opening : openings) {
        SCOPED_TRACE(opening.name);
        display::HeadlessBackend::NativeState seen;
        Script({[&] {
            seen = *Open();
            screen.Key(VK_ESCAPE, "\x1b");
        }});
        // Flags of 0 align the menu's top left corner with the point, so any other position is the
        // work of the monitor's edges.
        TrackPopupMenu(menu, 0, opening.at.x, opening.at.y, 0, owner, nullptr);
        // A point at x = 1020 counts as the primary monitor's, so its menu must end at 1024 and
        // not spill over the seam, though there is screen beyond it.
        const int monitorRight = opening.at.x < 1024 ? 1024 : 1824;
        if (opening.left)
            EXPECT_EQ(seen.x + seen.width, monitorRight);
        else
            EXPECT_EQ(seen.x, opening.at.x);
        // A menu that opens upwards has its bottom edge at the point: at y = 595 only 5 rows are
        // left below.
        EXPECT_EQ(seen.y, opening.above ? opening.at.y - seen.height : opening.at.y);
    }
}

TEST_F(PopupMenu, ClickOnAnItemPostsItsIdAsTheWholeWparam)
{
    Script({[&] {
        // Measured up from the bottom edge, so the point stays in the last row however many rows
        // lie above.
        POINT about = Row(Open()->height - 2 - 5);  // inside the last item
        screen.Click(about.x, about.y);
    }});
    EXPECT_TRUE(Track());
    EXPECT_EQ(Commands(), std::vector<WPARAM>{kAbout});
    // The button release that makes the choice is used up by the menu and must not reach the
    // owner.
    EXPECT_TRUE(Received(WM_LBUTTONUP).empty());
}

TEST_F(PopupMenu, ClickOutsideClosesWithNoChoiceAndIsTheMenus)
{
    // The owner covers y from 20 to 70 and the menu starts at y = 60, so a click at y = 40 can hit
    // only the owner.
    Script({[&] { screen.Click(300, 40); }});  // on the owner, outside the menu
    EXPECT_FALSE(Track());
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(Received(WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(Received(WM_LBUTTONUP).empty());
    EXPECT_TRUE(IsWindow(owner));
}

TEST_F(PopupMenu, KeysChooseAndGrayedItemsCannotBeChosen)
{
    struct Case {
        const char *name;
        std::vector<std::pair<unsigned, const char *>> keys;
        std::vector<WPARAM> commands;
    };
    // The first Down highlights the first item. Three of them go to Add, to the grayed Delete and
    // then over the separator to the delay item: a grayed item can be highlighted but not chosen,
    // while a separator is passed by. Cases that choose nothing end with Esc, as the menu is still
    // open then.
    const Case cases[] = {
        {"Down, Enter: the first item", {{VK_DOWN, ""}, {VK_RETURN, "\r"}}, {kAdd}},
        {"past the grayed item and the separator",
         {{VK_DOWN, ""}, {VK_DOWN, ""}, {VK_DOWN, ""}, {VK_RETURN, "\r"}},
         {kDelay}},
        {"Up goes round to the last", {{VK_UP, ""}, {VK_RETURN, "\r"}}, {kAbout}},
        {"Enter on the grayed item does nothing",
         {{VK_DOWN, ""}, {VK_DOWN, ""}, {VK_RETURN, "\r"}, {VK_ESCAPE, "\x1b"}},
         {}},
        {"mnemonic", {{'L', "l"}}, {kDelay}},
        {"mnemonic in another case", {{'B', "B"}}, {kAbout}},
        {"mnemonic of the grayed item", {{'D', "d"}, {VK_ESCAPE, "\x1b"}}, {}},
        {"Enter with nothing highlighted", {{VK_RETURN, "\r"}, {VK_ESCAPE, "\x1b"}}, {}},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        // Commands() reads the whole log, so the choice of the case before would be counted again.
        log.clear();
        std::vector<std::function<void()>> steps;
        // The key is captured by value because the loop variable is gone when the step runs.
        for (auto key : item.keys) steps.push_back([&, key] { screen.Key(key.first, key.second); });
        Script(steps);
        EXPECT_EQ(Track(), item.commands.empty() ? FALSE : TRUE);
        EXPECT_EQ(Commands(), item.commands);
        EXPECT_TRUE(Received(WM_CHAR).empty());
    }
}

TEST_F(PopupMenu, ClickOnTheGrayedItemLeavesTheMenuOpen)
{
    bool stillOpen = false;
    HWND active = nullptr;
    Script({[&] {
                // 2 pixels of border, 17 for the first row and 8 into the second make y = 27.
                POINT deleteItem = Row(2 + 17 + 8);  // in the second item
                screen.Click(deleteItem.x, deleteItem.y);
            },
            [&] {
                // Looked at in a step of its own, so that the menu has had the click to deal with
                // first.
                stillOpen = Open() != nullptr;
                active = GetActiveWindow();
                screen.Key(VK_ESCAPE, "\x1b");
            }});
    EXPECT_FALSE(Track());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(active, owner);  // a menu never takes the activation
    EXPECT_TRUE(Commands().empty());
}

// How many pixels of a colour a band of rows of the menu holds, inside its
// border.
int CountInRows(const display::HeadlessBackend &screen,
                const display::HeadlessBackend::NativeState &menu, int top, int bottom,
                uint32_t color)
{
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        // Leaves out two columns at each side, so that pixels of the border are not counted as
        // text.
        for (int x = 2; x < menu.width - 2; ++x) count += screen.PixelAt(menu.id, x, y) == color;
    }
    return count;
}

TEST_F(PopupMenu, HoverHighlightsAndGrayedTextLooksGrayed)
{
    // The -1 marks a count not taken: the check for no black pixels would pass by mistake if it
    // started at 0 and the step never ran.
    int addHighlight = -1, addBlackBefore = -1, deleteGray = -1, deleteWhite = -1, deleteBlack = -1;
    Script({[&] {
                const auto &open = *Open();
                // Rows 2 to 18 are the first item and 19 to 35 the second; the bottom passed in is
                // not counted. This is read before the pointer moves, while nothing is
                // highlighted.
                addBlackBefore = CountInRows(screen, open, 2, 19, 0x000000);
                deleteGray = CountInRows(screen, open, 19, 36, 0x808080);
                deleteWhite = CountInRows(screen, open, 19, 36, 0xFFFFFF);
                deleteBlack = CountInRows(screen, open, 19, 36, 0x000000);
                POINT add = Row(10);
                screen.MovePointer(add.x, add.y);
            },
            [&] {
                addHighlight = CountInRows(screen, *Open(), 2, 19, 0x000080);
                screen.Key(VK_ESCAPE, "\x1b");
            }});
    Track();
    EXPECT_GT(addBlackBefore, 0);  // black text
    EXPECT_GT(deleteGray, 0);      // grey text
    EXPECT_GT(deleteWhite, 0);     // with its embossed white copy
    EXPECT_EQ(deleteBlack, 0);
    EXPECT_GT(addHighlight, 100);  // the highlight bar
}

TEST_F(PopupMenu, MenuThatItsOwnerDestroysWhileItPreparesItDoesNotOpen)
{
    // The owner gets WM_INITMENUPOPUP before the popup is on the screen, so the menu vanishes in
    // the middle of TrackPopupMenu, which has to notice that before it opens anything.
    handler = [this](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message != WM_INITMENUPOPUP) return -2;
        DestroyMenu(menu);
        return 0;
    };
    EXPECT_FALSE(Track());
    EXPECT_EQ(Open(), nullptr);
    // Shows that the handler did run and the menu is really gone.
    EXPECT_EQ(GetMenuItemCount(menu), -1);
}

TEST_F(PopupMenu, QuitClosesTheMenuAndReachesTheLoopOutside)
{
    Script({[] { PostQuitMessage(0); }});
    EXPECT_FALSE(Track());
    // Takes the idle hook away, so that no further step can run while GetMessageA below looks for
    // the quit.
    screen.OnIdle(nullptr);
    EXPECT_EQ(Open(), nullptr);
    MSG message;
    // FALSE stands for WM_QUIT: the menu's loop ended on it but must leave it for the loop
    // outside.
    EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
}

}  // namespace
