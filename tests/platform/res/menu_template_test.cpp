// Menu templates read into plain data: the program's "TAGMENU", a template
// with every kind of item, and damaged data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/res/menu_template.h"
#include "platform/win32.h"
#include "res/resource.h"

namespace {

// The bytes of a classic menu template, written item by item.
class TemplateBytes {
public:
    // A classic template has version 0 and no header extension.
    explicit TemplateBytes(uint16_t version = 0, uint16_t headerSize = 0)
    {
        Words({version, headerSize});
    }

    // Writes flags, id and zero-terminated text, in the order a classic template stores them.
    // Returning the object lets a test chain the items in file order.
    TemplateBytes &Item(uint16_t flags, uint16_t id, const std::string &text)
    {
        Words({flags, id});
        return Text(text);
    }
    // Unlike Item, it writes no id word. The items written next belong to this submenu until one
    // of them carries kEnd.
    TemplateBytes &Popup(uint16_t flags, const std::string &text)
    {
        Words({static_cast<uint16_t>(flags | MF_POPUP)});
        return Text(text);
    }
    TemplateBytes &Words(const std::vector<uint16_t> &words)
    {
        for (uint16_t word : words) {
            // Low byte first, as the format stores its words: 0x0080 becomes 80 00.
            bytes_.push_back(static_cast<uint8_t>(word & 0xFF));
            bytes_.push_back(static_cast<uint8_t>(word >> 8));
        }
        return *this;
    }
    // The span points into bytes_, so it holds only while this object lives and nothing more is
    // written to it.
    ByteSpan Span() const { return {bytes_.data(), bytes_.size()}; }

private:
    TemplateBytes &Text(const std::string &text)
    {
        // The step through unsigned char keeps a byte from 0x80 up from being sign-extended: 0xE4
        // becomes the unit 0x00E4 and not 0xFFE4.
        for (char c : text) Words({static_cast<uint16_t>(static_cast<unsigned char>(c))});
        return Words({0});
    }

    std::vector<uint8_t> bytes_;
};

constexpr uint16_t kEnd = 0x0080;  // MF_END: the last item of its level

TEST(MenuTemplate, TagMenuIsOnePopupOfFourCommandsWithTheSeparatorFourth)
{
    MenuTemplate menu;
    ASSERT_TRUE(LoadMenuTemplate("tagmenu", &menu)) << "found in any case";
    ASSERT_EQ(menu.items.size(), 1u);
    const MenuTemplateItem &popup = menu.items[0];
    EXPECT_TRUE(popup.opensSubmenu);
    EXPECT_EQ(popup.text, "");
    const std::vector<std::pair<uint16_t, std::string>> expected = {
        {IDM_ADD, "&Add tagline..."},      {IDM_DELETE, "&Delete tagline..."},
        {IDM_DELAY, "&Change delay..."},   {0, ""},
        {IDM_ABOUT, "About &Jestomat..."},
    };
    // The sizes must agree before the loop, which indexes both lists with the same i.
    ASSERT_EQ(popup.submenu.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const MenuTemplateItem &item = popup.submenu[i];
        EXPECT_EQ(item.id, expected[i].first) << i;
        EXPECT_EQ(item.text, expected[i].second) << i;
        EXPECT_EQ(item.separator, i == 3) << i;
        EXPECT_FALSE(item.opensSubmenu || item.grayed || item.disabled || item.checked) << i;
    }
}

TEST(MenuTemplate, ReadsStatesSeparatorsAndNestedSubmenus)
{
    TemplateBytes bytes;
    // kEnd on "&More" closes the top level after four items, yet its submenu still follows. The
    // second kEnd, on the empty item, closes that submenu.
    bytes.Item(MF_GRAYED, 10, "&Gray")
        .Item(MF_DISABLED | MF_CHECKED, 11, "Checked")
        .Item(MF_SEPARATOR, 0, "")
        .Popup(kEnd, "&More")
        .Item(0, 20, "Inner")
        .Item(kEnd, 0, "");  // a separator written as an empty item
    MenuTemplate menu;
    ASSERT_TRUE(ParseMenuTemplate(bytes.Span(), &menu));
    ASSERT_EQ(menu.items.size(), 4u);
    EXPECT_TRUE(menu.items[0].grayed);
    EXPECT_FALSE(menu.items[0].disabled);
    EXPECT_EQ(menu.items[0].id, 10);
    EXPECT_TRUE(menu.items[1].disabled && menu.items[1].checked && !menu.items[1].grayed);
    EXPECT_TRUE(menu.items[2].separator);
    const MenuTemplateItem &more = menu.items[3];
    EXPECT_TRUE(more.opensSubmenu);
    EXPECT_EQ(more.id, 0) << "a submenu's item stores no id";
    EXPECT_EQ(more.text, "&More");
    ASSERT_EQ(more.submenu.size(), 2u);
    EXPECT_EQ(more.submenu[0].id, 20);
    EXPECT_FALSE(more.submenu[0].separator) << "an item with an id is no separator";
    EXPECT_TRUE(more.submenu[1].separator);
}

TEST(MenuTemplate, EveryTruncationOfTagMenuIsRefused)
{
    ByteSpan data;
    ASSERT_TRUE(FindProgramResource(RT_MENU_ORDINAL, "TAGMENU", &data));
    MenuTemplate menu;
    for (size_t size = 0; size < data.size; ++size) {
        EXPECT_FALSE(ParseMenuTemplate({data.data, size}, &menu)) << size;
        // The same menu is passed in each round, so this would also show items left behind by an
        // earlier, shorter cut.
        EXPECT_TRUE(menu.items.empty()) << "nothing half-read is kept: " << size;
    }
    EXPECT_TRUE(ParseMenuTemplate(data, &menu));
}

TEST(MenuTemplate, NestingDeeperThanAnyMenuIsRefused)
{
    // The limit itself must be read and one level more refused, which pins the boundary from both
    // sides.
    for (int depth : {kDeepestMenuNesting, kDeepestMenuNesting + 1}) {
        TemplateBytes bytes;
        // Each popup is the sole item of its level, hence kEnd on each one. The loop writes depth
        // popups, and "Bottom" lies inside the innermost.
        for (int level = 0; level < depth; ++level) bytes.Popup(kEnd, "Deeper");
        bytes.Item(kEnd, 1, "Bottom");
        MenuTemplate menu;
        EXPECT_EQ(ParseMenuTemplate(bytes.Span(), &menu), depth <= kDeepestMenuNesting) << depth;
    }
}

TEST(MenuTemplate, OnlyTheClassicVersionIsRead)
{
    TemplateBytes extended(1, 4);  // MENUEX_TEMPLATE_HEADER, its help id next
    // The two zero words are the 4 bytes that the header size announces. The item after them is in
    // classic form, but the version alone is reason enough to refuse.
    extended.Words({0, 0}).Item(kEnd, 1, "Item");
    MenuTemplate menu;
    EXPECT_FALSE(ParseMenuTemplate(extended.Span(), &menu));
}

}  // namespace
