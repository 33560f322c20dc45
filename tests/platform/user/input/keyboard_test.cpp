// Keys: which window they reach, and the characters TranslateMessage makes
// of them.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/code_page.h"
#include "tests/platform/user/headless_desktop.h"

namespace {

using Keyboard = HeadlessDesktop;

// Presses keys on the headless display and checks what the queue then holds: which window the
// messages name and which WM_CHAR bytes TranslateMessage adds. A table pairs each key with the
// text the display reports for it and the characters expected, and a helper reduces a drained
// queue to those characters. Tests that press keys show a window and drain the queue first, so
// that messages from showing it cannot be taken for the key's.
struct KeyCase {
    const char *name;
    unsigned virtualKey;
    const char *typed;       // what the display says the key typed
    std::string characters;  // the WM_CHAR bytes expected
};

const KeyCase kKeys[] = {
    {"letter", 'A', "a", "a"},
    {"shifted letter", 'A', "A", "A"},
    {"digit", '7', "7", "7"},
    {"space", VK_SPACE, " ", " "},
    {"Enter", VK_RETURN, "\r", "\r"},
    {"Enter without text", VK_RETURN, "", "\r"},
    {"Esc", VK_ESCAPE, "\x1b", "\x1b"},
    {"Backspace", VK_BACK, "\b", "\b"},
    {"Tab", VK_TAB, "\t", "\t"},
    {"left arrow", VK_LEFT, "", ""},
    {"down arrow", VK_DOWN, "", ""},
    {"F1", VK_F1, "", ""},
    {"Shift alone", VK_SHIFT, "", ""},
    {"Control alone", VK_CONTROL, "", ""},
    {"Delete, which X says types DEL", VK_DELETE, "\x7f", ""},
    {"punctuation", VK_OEM_COMMA, ",", ","},
};

// One WM_CHAR carries one byte, so a character of several UTF-8 bytes comes as several messages
// and is joined here in queue order.
std::string CharactersOf(const std::vector<MSG> &messages)
{
    std::string characters;
    for (const MSG &message : messages) {
        if (message.message == WM_CHAR) characters += static_cast<char>(message.wParam);
    }
    return characters;
}

TEST_F(Keyboard, TranslateMessageMakesCharactersOnlyForKeysThatTypeThem)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 100, 100);
    ShowWindow(window, SW_SHOW);
    DrainQueue();
    for (const KeyCase &key : kKeys) {
        SCOPED_TRACE(key.name);
        screen.Key(key.virtualKey, key.typed);
        std::vector<MSG> messages = DrainQueue();
        // Stops the test if the queue is empty, as front() and back() would be undefined.
        ASSERT_GE(messages.size(), 2u);
        EXPECT_EQ(messages.front().message, static_cast<UINT>(WM_KEYDOWN));
        EXPECT_EQ(messages.front().wParam, key.virtualKey);
        EXPECT_EQ(messages.front().hwnd, window);
        EXPECT_EQ(messages.back().message, static_cast<UINT>(WM_KEYUP));
        EXPECT_EQ(CharactersOf(messages), key.characters);
    }
}

TEST_F(Keyboard, TypedTextIsInTheAnsiCodePage)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 100, 100);
    ShowWindow(window, SW_SHOW);
    DrainQueue();
    screen.Key('E', "\xc3\xa9");  // é
    // The same key press gives two bytes under UTF-8 and the single byte 0xE9 otherwise.
    std::string expected = AnsiCodePage() == CodePage::Utf8 ? "\xc3\xa9" : "\xe9";
    EXPECT_EQ(CharactersOf(DrainQueue()), expected);
    screen.Key('Q', "\xe2\x88\x80");  // ∀, which Windows-1252 cannot hold
    EXPECT_EQ(CharactersOf(DrainQueue()), AnsiCodePage() == CodePage::Utf8 ? "\xe2\x88\x80" : "?");
}

TEST_F(Keyboard, KeysGoToTheFocusWithinTheActiveWindow)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 100, 100);
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, window);
    ShowWindow(window, SW_SHOW);
    SetFocus(child);
    EXPECT_EQ(GetFocus(), child);
    DrainQueue();
    screen.Key('A', "a");
    std::vector<MSG> messages = DrainQueue();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().hwnd, child);
}

TEST_F(Keyboard, MessagesMadeByTheProgramTranslateByTheirKey)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 100, 100);
    // No text from the display stands behind a hand-made message, so the character comes from the
    // virtual key: 'Q' with no Shift held gives a small q.
    MSG key{window, WM_KEYDOWN, 'Q', 1, 0, {0, 0}};
    EXPECT_TRUE(TranslateMessage(&key));
    EXPECT_EQ(CharactersOf(DrainQueue()), "q");
    // The same wParam in a message that is not a key message must yield nothing.
    MSG other{window, WM_USER, 'Q', 1, 0, {0, 0}};
    EXPECT_FALSE(TranslateMessage(&other));
}

}  // namespace
