// The edit field in the Add and Delay dialogs: typing, the limit, keys and
// Shift, the mouse, the clipboard, scrolling and its disabled look.
#include <gtest/gtest.h>

#include "tests/platform/user/dialog_desktop.h"

namespace {

class EditControl : public DialogDesktop {
protected:
    // Types each byte of `text` as a key of its own.
    std::function<void()> Type(const std::string &text)
    {
        return [this, text] {
            for (char c : text) screen.Key(static_cast<unsigned char>(c) < 0x80 ? static_cast<unsigned>(std::toupper(c)) : 0xDE,
                                           std::string(1, c).c_str());
        };
    }
    std::function<void()> Press(unsigned key, unsigned modifiers = 0, const char *text = "")
    {
        return [this, key, modifiers, text] { screen.Key(key, text, modifiers); };
    }
    std::function<void()> Keep(std::string *text)
    {
        return [text] { *text = TextOf(101); };
    }
    std::function<void()> End() { return [] { PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0); }; }
};

TEST_F(EditControl, KeysEditTheText)
{
    struct Case {
        const char *name;
        std::vector<std::pair<unsigned, unsigned>> keys;  // key, modifiers, after typing "hello"
        const char *result;
    };
    const Case cases[] = {
        {"backspace", {{VK_BACK, 0}}, "hell"},
        {"left, delete", {{VK_LEFT, 0}, {VK_DELETE, 0}}, "hell"},
        {"home, delete", {{VK_HOME, 0}, {VK_DELETE, 0}}, "ello"},
        {"shift+left twice selects", {{VK_LEFT, display::ShiftDown}, {VK_LEFT, display::ShiftDown}, {VK_BACK, 0}}, "hel"},
        {"shift+home selects all before", {{VK_LEFT, 0}, {VK_HOME, display::ShiftDown}, {VK_DELETE, 0}}, "o"},
        {"ctrl+a then backspace", {{'A', display::ControlDown}, {VK_BACK, 0}}, ""},
        {"end after home", {{VK_HOME, 0}, {VK_END, 0}, {VK_BACK, 0}}, "hell"},
        {"backspace at the start does nothing", {{VK_HOME, 0}, {VK_BACK, 0}}, "hello"},
    };
    HWND owner = Owner();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        std::vector<std::function<void()>> steps{Type("hello")};
        for (auto [key, modifiers] : c.keys) {
            const char *typed = key == VK_BACK ? "\b" : "";
            steps.push_back(Press(key, modifiers, typed));
        }
        steps.push_back(Keep(&text));
        steps.push_back(End());
        RunDialog("AddLineDialog", owner, steps);
        EXPECT_EQ(text, c.result);
    }
}

TEST_F(EditControl, TypingStopsAtTheLimitButSetTextIsNotCut)
{
    HWND owner = Owner();
    onInit = [](HWND dialog) { SendDlgItemMessageA(dialog, 101, EM_LIMITTEXT, 5, 0); };
    std::string typed, set;
    RunDialog("AddLineDialog", owner,
              {Type("1234567"), Keep(&typed),
               [&] { SetDlgItemTextA(Dialog(), 101, "longer than five"); }, Keep(&set), End()});
    EXPECT_EQ(typed, "12345");
    EXPECT_EQ(set, "longer than five");
    EXPECT_EQ(std::count(commands.begin(), commands.end(), MAKEWPARAM(101, EN_MAXTEXT)), 2);
}

TEST_F(EditControl, GetTextCopiesWhatFitsWithItsZero)
{
    HWND owner = Owner();
    LRESULT copied = 0, length = 0;
    char small[4] = "xxx";
    RunDialog("AddLineDialog", owner, {Type("hello"), [&] {
                                           copied = SendDlgItemMessageA(Dialog(), 101, WM_GETTEXT, sizeof small,
                                                                        reinterpret_cast<LPARAM>(small));
                                           length = SendDlgItemMessageA(Dialog(), 101, WM_GETTEXTLENGTH, 0, 0);
                                       },
                                       End()});
    EXPECT_EQ(copied, 3);
    EXPECT_STREQ(small, "hel");
    EXPECT_EQ(length, 5);
}

TEST_F(EditControl, TheFirstFocusSelectsTheWholeTextSoTypingReplacesIt)
{
    HWND owner = Owner();
    onInit = [](HWND dialog) { SetDlgItemTextA(dialog, 101, "5"); };
    std::string text;
    RunDialog("DelayDialog", owner, {Type("30"), Keep(&text), End()});
    EXPECT_EQ(text, "30");
}

TEST_F(EditControl, CutCopyAndPasteGoThroughTheClipboard)
{
    HWND owner = Owner();
    std::string text;
    RunDialog("AddLineDialog", owner,
              {Type("hello"), Press(VK_LEFT, display::ShiftDown), Press(VK_LEFT, display::ShiftDown),
               Press('X', display::ControlDown), Press(VK_HOME), Press('V', display::ControlDown),
               Press('A', display::ControlDown), Press('C', display::ControlDown), Press(VK_END),
               Press('V', display::ControlDown), Keep(&text), End()});
    EXPECT_EQ(text, "lohellohel");
}

TEST_F(EditControl, MouseDragSelects)
{
    HWND owner = Owner();
    std::string text;
    DWORD start = 0, end = 0;
    auto at = [&](int x) {
        RECT field;
        GetWindowRect(Control(101), &field);
        return POINT{field.left + x, (field.top + field.bottom) / 2};
    };
    RunDialog("AddLineDialog", owner,
              {Type("abcdefgh"),
               [&] {
                   POINT from = at(3), to = at(200);
                   screen.PressButton(from.x, from.y, 1);
                   screen.MovePointer(to.x, to.y);
                   screen.ReleaseButton(to.x, to.y, 1);
               },
               [&] { SendDlgItemMessageA(Dialog(), 101, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)); },
               End()});
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 8u);
}

TEST_F(EditControl, WithoutAutoScrollTypingStopsAtTheRightEdgeWithItTheTextScrolls)
{
    HWND owner = Owner();
    std::string delay, add;
    RunDialog("DelayDialog", owner, {Type(std::string(30, '0')), Keep(&delay), End()});
    RunDialog("AddLineDialog", owner, {Type(std::string(70, 'm')), Keep(&add), End()});
    EXPECT_GT(delay.size(), 3u);
    EXPECT_LT(delay.size(), 30u) << "the 42-pixel field holds a few digits only";
    EXPECT_EQ(add.size(), 70u);
}

TEST_F(EditControl, CaretStaysInSightWhenTheTextScrolls)
{
    HWND owner = Owner();
    uint32_t caretColumn = 0;
    RunDialog("AddLineDialog", owner,
              {Type(std::string(60, 'm')), [&] {
                   // Somewhere in the text area's right part a black bar: the caret.
                   RECT field;
                   GetWindowRect(Control(101), &field);
                   RECT dialog;
                   GetWindowRect(Dialog(), &dialog);
                   for (int x = field.left; x < field.right; ++x) {
                       bool bar = true;
                       for (int y = field.top + 4; y < field.top + 14; ++y)
                           bar &= screen.PixelAt(NativeOf(Dialog()), x - dialog.left, y - dialog.top) == 0;
                       if (bar) caretColumn = static_cast<uint32_t>(x - field.left);
                   }
               },
               End()});
    EXPECT_GT(caretColumn, 100u);
}

TEST_F(EditControl, DisabledFieldIsGreyAndTakesNoTyping)
{
    HWND owner = Owner();
    onInit = [](HWND dialog) {
        SetDlgItemTextA(dialog, 101, "5");
        EnableWindow(GetDlgItem(dialog, 101), FALSE);
    };
    uint32_t inside = 0;
    int focused = 0;
    RunDialog("DelayDialog", owner, {[&] {
                                         RECT field, dialog;
                                         GetWindowRect(Control(101), &field);
                                         GetWindowRect(Dialog(), &dialog);
                                         inside = screen.PixelAt(NativeOf(Dialog()), field.right - 4 - dialog.left,
                                                                 field.bottom - 4 - dialog.top);
                                         focused = FocusedId();
                                     },
                                     End()});
    EXPECT_EQ(inside, 0xC0C0C0u);
    EXPECT_EQ(focused, 102) << "the first tab stop that is enabled";
}

TEST_F(EditControl, SettingAndTypingNotifyTheDialog)
{
    HWND owner = Owner();
    onInit = [](HWND dialog) { SetDlgItemTextA(dialog, 101, "5"); };
    RunDialog("DelayDialog", owner, {Type("7"), End()});
    EXPECT_EQ(std::count(commands.begin(), commands.end(), MAKEWPARAM(101, EN_CHANGE)), 2);
}

}  // namespace
