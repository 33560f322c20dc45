// The "TAGMENU" menu as the layer loads it, and the calls that read and
// change its items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32.h"
#include "res/resource.h"

namespace {

// Loads the menu resource and checks what the menu calls return for items that exist, items that
// do not and handles that are gone. The fixture loads the menu anew for each test and keeps its
// first popup, so an item grayed in one test is not grayed in the next. It destroys the menu bar
// alone, because the popup goes with it. The tests of destruction and of missing menus stand
// outside the fixture and handle their own menus.
class TagMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Another test loads the same menu as "TAGMENU": the name is matched without regard to
        // case.
        menu = LoadMenuA(nullptr, "TagMenu");
        // A fatal failure in SetUp keeps the test body from running with a null handle.
        ASSERT_NE(menu, nullptr);
        popup = GetSubMenu(menu, 0);
        ASSERT_NE(popup, nullptr);
    }
    void TearDown() override { DestroyMenu(menu); }

    HMENU menu = nullptr;
    // Belongs to `menu` and dies with it, so it is not destroyed separately.
    HMENU popup = nullptr;
};

TEST_F(TagMenuTest, HoldsOnePopupOfFourCommandsWithTheSeparatorFourth)
{
    EXPECT_EQ(GetMenuItemCount(menu), 1);
    EXPECT_EQ(GetSubMenu(menu, 1), nullptr);
    char text[64];
    EXPECT_EQ(GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION), 0);

    struct Item {
        UINT id;
        const char *text;
    };
    const std::vector<Item> expected = {
        {IDM_ADD, "&Add tagline..."},      {IDM_DELETE, "&Delete tagline..."},
        {IDM_DELAY, "&Change delay..."},   {0, ""},
        {IDM_ABOUT, "About &Jestomat..."},
    };
    ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const UINT position = static_cast<UINT>(i);
        EXPECT_EQ(GetMenuItemID(popup, static_cast<int>(i)), expected[i].id) << i;
        // The buffer is shared by all rounds, so the separator has to write an empty string;
        // otherwise the text of item 2 would still be there.
        GetMenuStringA(popup, position, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, expected[i].text) << i;
        const UINT state = GetMenuState(popup, position, MF_BYPOSITION);
        EXPECT_EQ(state, i == 3 ? static_cast<UINT>(MF_SEPARATOR) : 0u)
            << "enabled and unchecked: " << i;
    }
}

TEST_F(TagMenuTest, GrayingByCommandReachesIntoTheSubmenuAndReportsThePreviousState)
{
    // ContextMenu is what the program grays, but a search from the menu bar
    // finds the same item.
    EXPECT_EQ(EnableMenuItem(popup, IDM_DELETE, MF_BYCOMMAND | MF_GRAYED),
              static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(GetMenuState(popup, IDM_DELETE, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    // MF_BYCOMMAND is 0, so leaving it out still searches by command. The bar itself holds just
    // the popup, so the search has to go down into it.
    EXPECT_EQ(EnableMenuItem(menu, IDM_ADD, MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(GetMenuState(popup, 0, MF_BYPOSITION), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(popup, IDM_DELETE, MF_BYCOMMAND | MF_ENABLED),
              static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(popup, IDM_DELAY, MF_BYCOMMAND), 0u);
}

TEST_F(TagMenuTest, ItemsThatDoNotExistAreReportedAsSuch)
{
    EXPECT_EQ(EnableMenuItem(popup, 999, MF_BYCOMMAND | MF_GRAYED), -1);
    // The popup's positions run from 0 to 4, so 5 is the first one past the end.
    EXPECT_EQ(EnableMenuItem(popup, 5, MF_BYPOSITION | MF_GRAYED), -1);
    EXPECT_EQ(GetMenuState(popup, 999, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_EQ(GetMenuItemID(popup, 5), 0xFFFFFFFFu);
    EXPECT_EQ(GetMenuItemID(popup, -1), 0xFFFFFFFFu);
    EXPECT_EQ(GetSubMenu(popup, 0), nullptr);
    EXPECT_EQ(GetMenuItemID(menu, 0), 0xFFFFFFFFu) << "a submenu has no command id";
}

TEST_F(TagMenuTest, MenuStringsAreCutToTheBufferAndMeasuredWithoutOne)
{
    char small[5];
    // Five bytes hold four characters and the terminating null, which the returned length leaves
    // out.
    EXPECT_EQ(GetMenuStringA(popup, IDM_ADD, small, sizeof small, MF_BYCOMMAND), 4);
    EXPECT_STREQ(small, "&Add");
    // Without a buffer the full length comes back, ampersand and dots included: 6 for "About ", 9
    // for "&Jestomat" and 3 for the dots.
    EXPECT_EQ(GetMenuStringA(popup, IDM_ABOUT, nullptr, 0, MF_BYCOMMAND), 18);
}

TEST(Menu, DestroyingTheMenuDestroysItsSubmenu)
{
    HMENU menu = LoadMenuA(nullptr, "TAGMENU");
    HMENU popup = GetSubMenu(menu, 0);
    ASSERT_TRUE(DestroyMenu(menu));
    // A dead handle gives -1, which differs from the 0 of an empty menu.
    EXPECT_EQ(GetMenuItemCount(popup), -1);
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    EXPECT_FALSE(DestroyMenu(menu)) << "a second destruction is refused, not a double free";
}

TEST(Menu, MissingMenuIsNone)
{
    EXPECT_EQ(LoadMenuA(nullptr, "NoSuchMenu"), nullptr);
    EXPECT_EQ(GetSubMenu(nullptr, 0), nullptr);
    EXPECT_EQ(GetMenuItemCount(nullptr), -1);
}

}  // namespace
