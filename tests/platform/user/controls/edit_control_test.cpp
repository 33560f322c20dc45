// The edit field in the Add and Delay dialogs: typing, the limit, keys and
// Shift, word moves, undo, the mouse, the context menu, the clipboard and
// the primary selection, scrolling, the caret's blink, the text's margin,
// the border and its disabled look.
#include <gtest/gtest.h>

#include "platform/gdi/code_page.h"
#include "tests/platform/user/dialog_desktop.h"

namespace {

// Drives the edit field, control 101, inside whole dialogs on a simulated screen and checks its
// text, selection, pixels and notifications. A test builds a list of steps, from the closures that
// Type, Press, Keep and End return or from lambdas written in place, and hands it to RunDialog
// with an owner window. The steps run later, while the dialog is up, so they write what they see
// into locals of the test, and the main expectations follow once RunDialog has returned. A test
// that needs a prepared field sets `onInit` before that call. The End step closes the dialog, so
// nothing that needs the field can come after it.
class EditControl : public DialogDesktop {
protected:
    // Types each byte of `text` as a key of its own.
    std::function<void()> Type(const std::string &text)
    {
        // `text` is captured by value because the step runs long after the caller's argument,
        // often a temporary, is gone.
        return [this, text] {
            // The cast to unsigned char matters where char is signed: the byte 0xC3 would be
            // negative, pass the test against 0x80 and reach toupper, which is undefined for such
            // values. An ASCII letter goes out as its capital's key code with the letter itself as
            // text, so 'h' is key 'H' with "h". A character of several bytes would be split over
            // several keys here, so tests that need one whole use Press.
            for (char c : text)
                screen.Key(static_cast<unsigned char>(c) < 0x80
                               ? static_cast<unsigned>(std::toupper(c))
                               : 0xDE,
                           std::string(1, c).c_str());
        };
    }
    std::function<void()> Press(unsigned key, unsigned modifiers = 0, const char *text = "")
    {
        // The closure keeps the bare pointer, not a copy of the characters. `text` must therefore
        // be a literal or a static array, which is still there when the step runs.
        return [this, key, modifiers, text] { screen.Key(key, text, modifiers); };
    }
    std::function<void()> Keep(std::string *text)
    {
        // The field is read when the step runs, so the place of Keep in the list decides which
        // state is caught. The string pointed to must outlive the RunDialog call.
        return [text] { *text = TextOf(101); };
    }
    std::function<void()> End()
    {
        // Posted rather than sent, so the step returns before the dialog handles the command and
        // closes.
        return [] { PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0); };
    }

    // The field's selection as EM_GETSEL gives it.
    static std::pair<DWORD, DWORD> Selection()
    {
        // The ends come back through the two pointers, since the message's return value has room
        // for only 16 bits of each.
        DWORD start = 0, end = 0;
        SendDlgItemMessageA(Dialog(), 101, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                            reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    // A screen point inside the field, `x` pixels from its left side.
    static POINT InField(int x)
    {
        // The window rectangle is in screen coordinates and includes the border, so `x` counts
        // from the border's outer edge. The height is the middle of the field, on its one line of
        // text.
        RECT field;
        GetWindowRect(Control(101), &field);
        return POINT{field.left + x, (field.top + field.bottom) / 2};
    }
    // The dialog's pixel at a point of the field's window (border included).
    uint32_t FieldPixel(int x, int y) const
    {
        // Both rectangles are in screen coordinates, while PixelAt is asked for a point of the
        // dialog's native window, in which the field is drawn. Taking off the dialog's corner
        // converts one to the other: a field at 30 in a dialog at 10 has its column 2 at 22.
        RECT field, dialog;
        GetWindowRect(Control(101), &field);
        GetWindowRect(Dialog(), &dialog);
        return screen.PixelAt(NativeOf(Dialog()), field.left + x - dialog.left,
                              field.top + y - dialog.top);
    }
    // Whether a popup menu is open on the screen.
    bool MenuOpen() const
    {
        // An open menu is a native window of its own in the screen's stack. A popup of another
        // origin would count as well.
        for (const auto *native : screen.Stack()) {
            if (native->kind == display::WindowKind::Popup) return true;
        }
        return false;
    }
};

TEST_F(EditControl, KeysEditTheText)
{
    struct Case {
        const char *name;
        std::vector<std::pair<unsigned, unsigned>> keys;  // key, modifiers, after typing "hello"
        const char *result;
    };
    // The caret stands at 5 after "hello". Two Shift+Left take it to 3 with "lo" selected, and
    // Backspace then erases the selection, not one more letter, which leaves "hel". In the
    // Shift+Home case the caret goes to 4 first, so "hell" is selected and "o" remains.
    const Case cases[] = {
        {"backspace", {{VK_BACK, 0}}, "hell"},
        {"left, delete", {{VK_LEFT, 0}, {VK_DELETE, 0}}, "hell"},
        {"home, delete", {{VK_HOME, 0}, {VK_DELETE, 0}}, "ello"},
        {"shift+left twice selects",
         {{VK_LEFT, display::ShiftDown}, {VK_LEFT, display::ShiftDown}, {VK_BACK, 0}},
         "hel"},
        {"shift+home selects all before",
         {{VK_LEFT, 0}, {VK_HOME, display::ShiftDown}, {VK_DELETE, 0}},
         "o"},
        {"ctrl+a then backspace", {{'A', display::ControlDown}, {VK_BACK, 0}}, ""},
        {"end after home", {{VK_HOME, 0}, {VK_END, 0}, {VK_BACK, 0}}, "hell"},
        {"backspace at the start does nothing", {{VK_HOME, 0}, {VK_BACK, 0}}, "hello"},
    };
    // One owner window serves all the cases. Each case opens the dialog anew, so its field starts
    // empty and without the edits of the case before.
    HWND owner = ShowTaglineLike();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        std::vector<std::function<void()>> steps{Type("hello")};
        for (auto [key, modifiers] : c.keys) {
            // Backspace has to bring its control character along, as a real keyboard does. The
            // other keys carry no text, so Ctrl+A does not also type a letter.
            const char *typed = key == VK_BACK ? "\b" : "";
            steps.push_back(Press(key, modifiers, typed));
        }
        steps.push_back(Keep(&text));
        steps.push_back(End());
        RunDialog("AddLineDialog", owner, steps);
        EXPECT_EQ(text, c.result);
    }
}

TEST_F(EditControl, WordKeysAndUndoEditTheTextAsTheClassicControlDoes)
{
    struct Case {
        const char *name;
        std::vector<std::pair<unsigned, unsigned>>
            keys;  // key, modifiers, after typing "one two  three"
        const char *result;
        DWORD start, end;
    };
    constexpr unsigned kControl = display::ControlDown,
                       kBoth = display::ControlDown | display::ShiftDown;
    // In "one two  three" the words start at 0, 4 and 9, and the end is 14. Ctrl+Left from 14
    // therefore gives 9 and then 4. A second Ctrl+Backspace starts at 9 and erases back to 4,
    // taking "two" with both its spaces and leaving "one ". In the case with X and Y the undo
    // removes just "xy": the move to the start closed the first run of typing, which stays.
    const Case cases[] = {
        {"ctrl+left goes to the start of the word", {{VK_LEFT, kControl}}, "one two  three", 9, 9},
        {"ctrl+left again goes to the word before",
         {{VK_LEFT, kControl}, {VK_LEFT, kControl}},
         "one two  three",
         4,
         4},
        {"ctrl+right goes to the start of the next word",
         {{VK_HOME, 0}, {VK_RIGHT, kControl}},
         "one two  three",
         4,
         4},
        {"ctrl+right passes a run of spaces",
         {{VK_HOME, 0}, {VK_RIGHT, kControl}, {VK_RIGHT, kControl}},
         "one two  three",
         9,
         9},
        {"ctrl+right at the last word goes to the end",
         {{VK_LEFT, kControl}, {VK_RIGHT, kControl}},
         "one two  three",
         14,
         14},
        {"ctrl+shift+left selects the word", {{VK_LEFT, kBoth}}, "one two  three", 9, 14},
        {"ctrl+shift+right selects a word with its spaces",
         {{VK_HOME, 0}, {VK_RIGHT, kBoth}},
         "one two  three",
         0,
         4},
        {"ctrl+backspace erases the word", {{VK_BACK, kControl}}, "one two  ", 9, 9},
        {"ctrl+backspace after spaces erases them with the word",
         {{VK_BACK, kControl}, {VK_BACK, kControl}},
         "one ",
         4,
         4},
        {"ctrl+backspace at the start erases nothing",
         {{VK_HOME, 0}, {VK_BACK, kControl}},
         "one two  three",
         0,
         0},
        {"ctrl+z undoes the typing", {{'Z', kControl}}, "", 0, 0},
        {"a second ctrl+z redoes it", {{'Z', kControl}, {'Z', kControl}}, "one two  three", 14, 14},
        {"backspaces in a row undo together",
         {{VK_BACK, 0}, {VK_BACK, 0}, {VK_BACK, 0}, {'Z', kControl}},
         "one two  three",
         14,
         14},
        {"typing after a caret move is a step of its own",
         {{VK_HOME, 0}, {'X', 0}, {'Y', 0}, {'Z', kControl}},
         "one two  three",
         0,
         0},
        {"a word erased comes back",
         {{VK_BACK, kControl}, {'Z', kControl}},
         "one two  three",
         14,
         14},
    };
    HWND owner = ShowTaglineLike();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        std::pair<DWORD, DWORD> selection;
        std::vector<std::function<void()>> steps{Type("one two  three")};
        for (auto [key, modifiers] : c.keys) {
            // Backspace types its character, with Ctrl held too; so do the letters.
            static const char backspace[] = "\b", x[] = "x", y[] = "y";
            // The order of the tests matters. Backspace comes first so that it keeps its character
            // with Ctrl held; then a modifier means no text, so Ctrl+Z types nothing; X and Y
            // without one type their letters. Press stores the pointer, and the static arrays and
            // the literal live long enough for it.
            const char *typed = key == VK_BACK   ? backspace
                                : modifiers != 0 ? ""
                                : key == 'X'     ? x
                                : key == 'Y'     ? y
                                                 : "";
            steps.push_back(Press(key, modifiers, typed));
        }
        // Text and selection are read in one step, so both describe the same moment. The captured
        // locals belong to this pass of the loop, which outlasts RunDialog.
        steps.push_back([&] {
            text = TextOf(101);
            selection = Selection();
        });
        steps.push_back(End());
        RunDialog("AddLineDialog", owner, steps);
        EXPECT_EQ(text, c.result);
        EXPECT_EQ(selection, std::make_pair(c.start, c.end));
    }
}

TEST_F(EditControl, UndoMessagesKeepOneStepThatSetTextForgets)
{
    HWND owner = ShowTaglineLike();
    // -1 is neither TRUE nor FALSE, so a result that no step filled in fails its expectation
    // instead of passing by chance.
    LRESULT before = -1, afterTyping = -1, undone = -1, afterSetText = -1, afterEmptying = -1,
            refused = -1;
    std::string text;
    RunDialog("AddLineDialog", owner,
              {[&] { before = SendDlgItemMessageA(Dialog(), 101, EM_CANUNDO, 0, 0); }, Type("abc"),
               [&] {
                   afterTyping = SendDlgItemMessageA(Dialog(), 101, EM_CANUNDO, 0, 0);
                   undone = SendDlgItemMessageA(Dialog(), 101, EM_UNDO, 0, 0);
                   text = TextOf(101);
                   // The undo just made can itself be undone, so a step is still held here. The
                   // FALSE read next is therefore the work of setting the text.
                   SetDlgItemTextA(Dialog(), 101, "set");
                   afterSetText = SendDlgItemMessageA(Dialog(), 101, EM_CANUNDO, 0, 0);
                   // TRUE makes the replacement one that can be undone. Without it there would be
                   // no step for EM_EMPTYUNDOBUFFER to drop, and the check after it would prove
                   // nothing.
                   SendDlgItemMessageA(Dialog(), 101, EM_REPLACESEL, TRUE,
                                       reinterpret_cast<LPARAM>("x"));
                   SendDlgItemMessageA(Dialog(), 101, EM_EMPTYUNDOBUFFER, 0, 0);
                   afterEmptying = SendDlgItemMessageA(Dialog(), 101, EM_CANUNDO, 0, 0);
                   // WM_UNDO asks for the same as EM_UNDO and must answer FALSE when no step is
                   // held.
                   refused = SendDlgItemMessageA(Dialog(), 101, WM_UNDO, 0, 0);
               },
               End()});
    EXPECT_EQ(before, FALSE);
    EXPECT_EQ(afterTyping, TRUE);
    EXPECT_EQ(undone, TRUE);
    EXPECT_EQ(text, "");
    EXPECT_EQ(afterSetText, FALSE);
    EXPECT_EQ(afterEmptying, FALSE);
    EXPECT_EQ(refused, FALSE);
}

TEST_F(EditControl, ContextMenuItemsApplyOrAreGrayed)
{
    // Each case types "hello", prepares, right-clicks the field and types
    // an item's mnemonic: a grayed item leaves the menu open.
    struct Case {
        const char *name;
        std::vector<std::pair<unsigned, unsigned>> prepare;
        const char *clipboard;
        char mnemonic;
        bool applies;
        const char *text;
    };
    constexpr unsigned kShift = display::ShiftDown;
    // The typed "hello" is one undo step, so Undo empties the field. Shift+Left selects the "o",
    // which Cut removes and puts on the clipboard. Shift+Home from the end selects all five
    // letters for Delete.
    const Case cases[] = {
        {"undo", {}, "", 'U', true, ""},
        {"cut with a selection", {{VK_LEFT, kShift}}, "", 'T', true, "hell"},
        {"cut without a selection is grayed", {}, "", 'T', false, "hello"},
        {"copy without a selection is grayed", {}, "", 'C', false, "hello"},
        {"paste", {}, " world", 'P', true, "hello world"},
        {"paste with an empty clipboard is grayed", {}, "", 'P', false, "hello"},
        {"delete with a selection", {{VK_HOME, kShift}}, "", 'D', true, ""},
        {"delete without a selection is grayed", {}, "", 'D', false, "hello"},
        {"select all, then delete from the keyboard", {}, "", 'A', true, ""},
        {"select all with everything selected is grayed",
         {{'A', display::ControlDown}},
         "",
         'A',
         false,
         "hello"},
    };
    HWND owner = ShowTaglineLike();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew in each case, because the cut case leaves its "o" on the clipboard and a later
        // paste case would find it.
        screen.SetClipboardText(c.clipboard);
        bool stayedOpen = false;
        std::string text;
        std::vector<std::function<void()>> steps{Type("hello")};
        for (auto [key, modifiers] : c.prepare) steps.push_back(Press(key, modifiers));
        // The right click, the mnemonic and the look at the menu are separate steps, so the input
        // of one is handled before the next checks its effect.
        steps.push_back([&] {
            POINT at = InField(20);
            screen.Click(at.x, at.y, 3);
        });
        steps.push_back([&, c] {
            EXPECT_TRUE(MenuOpen());
            screen.Key(c.mnemonic,
                       std::string(1, static_cast<char>(std::tolower(c.mnemonic))).c_str());
        });
        steps.push_back([&] {
            // A grayed item has left the menu open. Escape closes it, so that the steps that
            // follow deal with the dialog and not with a menu still in front.
            stayedOpen = MenuOpen();
            if (stayedOpen) screen.Key(VK_ESCAPE, "\x1b");
        });
        // Select All leaves the text selected: Delete shows it was all.
        if (c.mnemonic == 'A' && c.applies) steps.push_back(Press(VK_DELETE));
        steps.push_back(Keep(&text));
        steps.push_back(End());
        RunDialog("AddLineDialog", owner, steps);
        EXPECT_EQ(!stayedOpen, c.applies);
        EXPECT_EQ(text, c.text);
        // Cut must do two things: the text has shown that the letter is gone, and this shows that
        // it arrived on the clipboard.
        if (c.mnemonic == 'T' && c.applies) {
            EXPECT_EQ(screen.ClipboardText(), "o");
        }
    }
}

TEST_F(EditControl, DoubleClickSelectsTheWordWithItsSpaces)
{
    HWND owner = ShowTaglineLike();
    std::pair<DWORD, DWORD> word, again;
    RunDialog("AddLineDialog", owner,
              {Type("one two three"),
               [&] {
                   // Over "two": the text starts 6 pixels into the field.
                   POINT at = InField(6 + 40);
                   screen.Click(at.x, at.y);
                   // Both clicks fall in one step at the same point, close enough in time and
                   // place to count as a double click.
                   screen.Click(at.x, at.y);
               },
               [&] { word = Selection(); },
               [&] {
                   // A third click is a single one: it only places the caret.
                   POINT at = InField(6 + 40);
                   screen.Click(at.x, at.y);
               },
               [&] { again = Selection(); }, End()});
    // "two" covers 4 to 7 and the space after it ends at 8, so the double click takes the space
    // too.
    EXPECT_EQ(word, std::make_pair(DWORD{4}, DWORD{8}));
    EXPECT_EQ(again.first, again.second);
}

TEST_F(EditControl, SelectedTextIsThePrimarySelectionAndAMiddleClickPastesIt)
{
    HWND owner = ShowTaglineLike();
    std::string offered, text;
    // The text is "abc def", so Ctrl+Shift+Left selects from 7 back to 4, which is "def".
    // Selecting alone offers it: no copy key is pressed.
    RunDialog("AddLineDialog", owner,
              {Type("abc def"), Press(VK_LEFT, display::ControlDown | display::ShiftDown),
               [&] { offered = screen.PrimaryText(); },
               [&] {
                   // Another program's selection, pasted at the start.
                   screen.SetPrimaryText("xyz ");
                   // Three pixels in lies left of the text, so the click means position 0. The
                   // paste goes there and "def" survives in the result: the middle click does not
                   // replace the selection.
                   POINT at = InField(3);
                   screen.PressButton(at.x, at.y, 2);
                   screen.ReleaseButton(at.x, at.y, 2);
               },
               Keep(&text), End()});
    EXPECT_EQ(offered, "def");
    EXPECT_EQ(text, "xyz abc def");
}

TEST_F(EditControl, InTheUtf8CodePageTheLimitCountsCharacters)
{
    // In another code page the two bytes of the accented letter would be two characters or part of
    // others, and the counts below would not hold.
    if (AnsiCodePage() != CodePage::Utf8) GTEST_SKIP() << "needs a UTF-8 locale";
    HWND owner = ShowTaglineLike();
    onInit = [](HWND dialog) { SendDlgItemMessageA(dialog, 101, EM_LIMITTEXT, 4, 0); };
    std::string typed, full, pasted;
    // The limit is four characters. "abc" and the accented letter fill it, so the second such
    // letter is refused. Backspace then removes both bytes of the first, which leaves room for one
    // character: the four-byte emoji goes in and the letter pasted behind it does not.
    RunDialog("AddLineDialog", owner,
              {Type("abc"), Press(0xDE, 0, "\xC3\xA9"), Keep(&typed), Press(0xDE, 0, "\xC3\xA9"),
               Keep(&full), Press(VK_BACK, 0, "\b"),
               [&] { screen.SetClipboardText("\xF0\x9F\x98\x80\xC3\xA9"); },
               Press('V', display::ControlDown), Keep(&pasted), End()});
    EXPECT_EQ(typed, "abc\xC3\xA9") << "four characters, five bytes";
    EXPECT_EQ(full, "abc\xC3\xA9") << "a fifth character";
    EXPECT_EQ(pasted, "abc\xF0\x9F\x98\x80") << "one whole character of the two pasted";
}

TEST_F(EditControl, CaretBlinksOnTheClockAndShowsSteadilyWhileTyping)
{
    // The empty field's caret is its only dark pixel.
    auto caretShown = [this] {
        // The search starts at column 3, inside the border, and row 8 crosses the caret. A pixel
        // value of 0 is black.
        for (int x = 3; x < 20; ++x) {
            if (FieldPixel(x, 8) == 0) return true;
        }
        return false;
    };
    struct Sample {
        uint64_t at;  // since the dialog opened
        bool typed;   // after the space typed at 800 ms
        bool shown;
    };
    std::vector<Sample> samples;
    uint64_t start = 0;
    bool typed = false;
    // A timer of the test's own wakes the desktop every 100 ms to look.
    constexpr UINT_PTR kTicker = 7;
    // The sample is taken before the key is sent, so the one that triggers the key at 800 ms still
    // counts as untyped, with the caret dark.
    std::function<void()> look = [&] {
        uint64_t at = screen.NowMs() - start;
        samples.push_back({at, typed, caretShown()});
        // The ticks fall on whole hundreds after `start`, so 800 is met exactly. `typed` keeps a
        // second step at the same moment from sending another key. A space is used because it
        // draws nothing dark that the search could take for the caret.
        if (at == 800 && !typed) {
            screen.Key(VK_SPACE, " ");
            typed = true;
        }
        if (at >= 1400) PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
    };
    HWND owner = ShowTaglineLike();
    // The clock is read just before the ticker is set and the dialog opened, so the ticks and the
    // caret's blink count from the same moment.
    start = screen.NowMs();
    SetTimer(owner, kTicker, 100, nullptr);
    std::vector<std::function<void()>> steps;
    // More steps than the run needs: the look at 1400 ms or later closes the dialog, and the spare
    // ones only guard against extra wake-ups using up the list.
    for (int i = 0; i < 40; ++i) steps.push_back(look);
    RunDialog("AddLineDialog", owner, steps);
    KillTimer(owner, kTicker);
    // Blinking at 530 ms from the start; the space shows the caret at once
    // and starts the blink anew, so it stays through 1060 ms and goes out
    // 530 ms after the key.
    auto expected = [](const Sample &sample) {
        // Without the key the caret would come back at 1060 ms, but the key comes at 800, so an
        // untyped sample from 530 ms on is simply dark. After the key the limit is 800 + 530 =
        // 1330 ms, the moment itself already dark.
        if (sample.at < 530) return true;
        if (!sample.typed) return false;
        return sample.at < 800 + 530;
    };
    // The loop below would pass with no samples at all, so their number is checked first.
    ASSERT_GT(samples.size(), 15u);
    for (const Sample &sample : samples) {
        SCOPED_TRACE(testing::Message()
                     << sample.at << " ms" << (sample.typed ? ", after typing" : ""));
        EXPECT_EQ(sample.shown, expected(sample));
    }
    // 1330 is not a tick of the 100 ms timer. A sample there shows that the blink itself woke the
    // desktop at its exact time.
    EXPECT_TRUE(
        std::any_of(samples.begin(), samples.end(), [](const Sample &s) { return s.at == 1330; }));
}

TEST_F(EditControl, BorderAndTextMarginAreTheWindowsControls)
{
    HWND owner = ShowTaglineLike();
    std::vector<uint32_t> corners;
    int caretColumn = -1;
    RunDialog("AddLineDialog", owner,
              {[&] {
                   RECT field;
                   GetWindowRect(Control(101), &field);
                   // The last column and row are one less than the width and height, since a
                   // rectangle's right and bottom lie just outside it.
                   int right = field.right - field.left - 1, bottom = field.bottom - field.top - 1;
                   // The top-right and bottom-left pixels of each ring take its shaded colour.
                   corners = {FieldPixel(right, 0), FieldPixel(0, bottom), FieldPixel(right - 1, 1),
                              FieldPixel(1, bottom - 1)};
                   // The search starts past the two border rings, columns 0 and 1, and stops at
                   // the first black pixel. If none is found -1 remains and the check fails.
                   for (int x = 2; x < 20 && caretColumn < 0; ++x) {
                       if (FieldPixel(x, 8) == 0) caretColumn = x;
                   }
               },
               End()});
    // In the order collected: two pixels of the outer ring, white, then two of the inner ring,
    // light grey.
    EXPECT_EQ(corners, (std::vector<uint32_t>{0xFFFFFFu, 0xFFFFFFu, 0xC0C0C0u, 0xC0C0C0u}));
    EXPECT_EQ(caretColumn, 6) << "the two rings, four white columns, then the caret";
}

TEST_F(EditControl, TypingStopsAtTheLimitButSetTextIsNotCut)
{
    HWND owner = ShowTaglineLike();
    onInit = [](HWND dialog) { SendDlgItemMessageA(dialog, 101, EM_LIMITTEXT, 5, 0); };
    std::string typed, set;
    RunDialog("AddLineDialog", owner,
              {Type("1234567"), Keep(&typed),
               [&] { SetDlgItemTextA(Dialog(), 101, "longer than five"); }, Keep(&set), End()});
    EXPECT_EQ(typed, "12345");
    EXPECT_EQ(set, "longer than five");
    // The keys 6 and 7 are each refused and each notify once. Setting the longer text adds no
    // notification, or the count would be higher.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), MAKEWPARAM(101, EN_MAXTEXT)), 2);
}

TEST_F(EditControl, GetTextCopiesWhatFitsWithItsZero)
{
    HWND owner = ShowTaglineLike();
    LRESULT copied = 0, length = 0;
    // Filled with a known text, so that a copy that wrote too little or left out the zero would
    // show in the comparison.
    char small[4] = "xxx";
    RunDialog("AddLineDialog", owner,
              {Type("hello"),
               [&] {
                   // The size given counts the terminating zero: four bytes hold "hel" and the
                   // zero, and the result, 3, leaves the zero out. The length asked for next is
                   // that of the whole text, whatever was copied.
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
    HWND owner = ShowTaglineLike();
    onInit = [](HWND dialog) { SetDlgItemTextA(dialog, 101, "5"); };
    std::string text;
    // The "3" replaces the selected "5" and the "0" follows it. Had the focus only placed the
    // caret, the old digit would still be in the result.
    RunDialog("DelayDialog", owner, {Type("30"), Keep(&text), End()});
    EXPECT_EQ(text, "30");
}

TEST_F(EditControl, CutCopyAndPasteGoThroughTheClipboard)
{
    HWND owner = ShowTaglineLike();
    std::string text;
    // Two Shift+Left select "lo", and the cut leaves "hel". Pasting at the start gives "lohel",
    // which Ctrl+A and Ctrl+C copy whole. End drops the selection, so the last paste adds to the
    // text instead of replacing it: "lohellohel".
    RunDialog(
        "AddLineDialog", owner,
        {Type("hello"), Press(VK_LEFT, display::ShiftDown), Press(VK_LEFT, display::ShiftDown),
         Press('X', display::ControlDown), Press(VK_HOME), Press('V', display::ControlDown),
         Press('A', display::ControlDown), Press('C', display::ControlDown), Press(VK_END),
         Press('V', display::ControlDown), Keep(&text), End()});
    EXPECT_EQ(text, "lohellohel");
}

TEST_F(EditControl, MouseDragSelects)
{
    HWND owner = ShowTaglineLike();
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
                   // The drag starts left of the first letter and ends beyond the last, so it must
                   // take in all eight, from 0 to 8. The pointer moves while the button is down,
                   // which is what makes it a drag and not a click.
                   POINT from = at(3), to = at(200);
                   screen.PressButton(from.x, from.y, 1);
                   screen.MovePointer(to.x, to.y);
                   screen.ReleaseButton(to.x, to.y, 1);
               },
               [&] {
                   SendDlgItemMessageA(Dialog(), 101, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                       reinterpret_cast<LPARAM>(&end));
               },
               End()});
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 8u);
}

TEST_F(EditControl, WithoutAutoScrollTypingStopsAtTheRightEdgeWithItTheTextScrolls)
{
    HWND owner = ShowTaglineLike();
    std::string delay, add;
    // Thirty digits are far more than this field can show, so typing has to stop early. The exact
    // number depends on the font, which is why the checks below give a range.
    RunDialog("DelayDialog", owner, {Type(std::string(30, '0')), Keep(&delay), End()});
    RunDialog("AddLineDialog", owner, {Type(std::string(70, 'm')), Keep(&add), End()});
    EXPECT_GT(delay.size(), 3u);
    EXPECT_LT(delay.size(), 30u) << "the 42-pixel field holds a few digits only";
    EXPECT_EQ(add.size(), 70u);
}

TEST_F(EditControl, CaretStaysInSightWhenTheTextScrolls)
{
    HWND owner = ShowTaglineLike();
    uint32_t caretColumn = 0;
    RunDialog("AddLineDialog", owner,
              {Type(std::string(60, 'm')),
               [&] {
                   // Somewhere in the text area's right part a black bar: the caret.
                   RECT field;
                   GetWindowRect(Control(101), &field);
                   RECT dialog;
                   GetWindowRect(Dialog(), &dialog);
                   for (int x = field.left; x < field.right; ++x) {
                       // A column counts as the caret when all ten rows from 4 to 13 are black.
                       // The last such column wins, and if there is none the 0 it started with
                       // fails the check.
                       bool bar = true;
                       for (int y = field.top + 4; y < field.top + 14; ++y)
                           bar &= screen.PixelAt(NativeOf(Dialog()), x - dialog.left,
                                                 y - dialog.top) == 0;
                       if (bar) caretColumn = static_cast<uint32_t>(x - field.left);
                   }
               },
               End()});
    EXPECT_GT(caretColumn, 100u);
}

TEST_F(EditControl, DisabledFieldIsGreyAndTakesNoTyping)
{
    HWND owner = ShowTaglineLike();
    // The field is disabled while the dialog is being set up, before the first step looks at the
    // focus, which must therefore have passed it by.
    onInit = [](HWND dialog) {
        SetDlgItemTextA(dialog, 101, "5");
        EnableWindow(GetDlgItem(dialog, 101), FALSE);
    };
    uint32_t inside = 0;
    int focused = 0;
    RunDialog("DelayDialog", owner,
              {[&] {
                   RECT field, dialog;
                   GetWindowRect(Control(101), &field);
                   GetWindowRect(Dialog(), &dialog);
                   // Four pixels in from the right and bottom edges is inside the border and clear
                   // of the "5" at the left, so this is the background colour.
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
    HWND owner = ShowTaglineLike();
    onInit = [](HWND dialog) { SetDlgItemTextA(dialog, 101, "5"); };
    RunDialog("DelayDialog", owner, {Type("7"), End()});
    // One notification comes from setting "5" in `onInit` and one from typing "7". The "7"
    // replaces the selected "5", and that counts as one change, not as an erasure and an
    // insertion.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), MAKEWPARAM(101, EN_CHANGE)), 2);
}

}  // namespace
