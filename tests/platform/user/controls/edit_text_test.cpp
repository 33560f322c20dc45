// The edit field's text and selection: whole characters of the code page,
// the limit, the selection's ends, words and the undo step.
#include <gtest/gtest.h>

#include <string>

#include "platform/user/controls/edit_text.h"

namespace {

// Checks the edit field's text model by itself, with no window or dialog. Positions are byte
// offsets, while steps, erasing and cuts go by whole characters of the code page given to the
// constructor. A test usually sets a text, perhaps a limit, places the caret or selection and then
// edits. ReplaceSelection fits what it inserts to the limit and reports through `cut` when
// something was left out. SetText ignores the limit, so a text can be longer than typing would
// allow.
TEST(EditText, CaretStepsOverWholeUtf8Characters)
{
    EditText text(CodePage::Utf8);
    text.SetText(
        "a\xC3\xA9"
        "b");  // a, e acute, b
    // The accented letter takes bytes 1 and 2, so a step forward from 1 lands on 3 and a step back
    // from 3 on 1.
    EXPECT_EQ(text.Next(1), 3u);
    EXPECT_EQ(text.Previous(3), 1u);
    text.Select(2, 2);  // inside the e acute: onto its start
    EXPECT_EQ(text.Caret(), 1u);
    text.MoveCaret(3, false);
    EXPECT_TRUE(text.EraseBackward());
    EXPECT_EQ(text.Text(), "ab");
}

TEST(EditText, EveryByteIsACharacterInWindows1252)
{
    EditText text(CodePage::Windows1252);
    text.SetText("a\xC3\xA9");
    // The same bytes as in the UTF-8 test, but here 0xC3 is a character of its own: the step is
    // one byte and nothing is cut.
    EXPECT_EQ(text.Next(1), 2u);
    EXPECT_EQ(text.FirstCharacter("\xC3").length, 1u);
    EXPECT_FALSE(text.FirstCharacter("\xC3").cut);
}

TEST(EditText, CaretStepsOverWholeShiftJisCharacters)
{
    EditText text(CodePage::Windows932);
    text.SetText(
        "\x83\x41"
        "a\x93\xFA");  // katakana a (its second byte an ASCII A), a, sun
    EXPECT_EQ(text.Next(0), 2u);
    EXPECT_EQ(text.Next(3), 5u);
    // Byte 1 looks like an ASCII "A". Going back a single byte from 2 would stop there, in the
    // middle of the character that starts at 0.
    EXPECT_EQ(text.Previous(2), 0u);
    EXPECT_EQ(text.Previous(5), 3u);
    text.Select(1, 1);  // the second byte: onto its character's start
    EXPECT_EQ(text.Caret(), 0u);
    // 0x93 starts a two-byte character, so alone it is only half of one.
    EXPECT_TRUE(text.FirstCharacter("\x93").cut);
}

TEST(EditText, LimitTakesWholeCharactersAndRefusesWhatDoesNotFit)
{
    struct Case {
        const char *name;
        CodePage page;
        const char *before;
        size_t limit;
        const char *inserted;
        const char *after;
        bool cut;
    };
    // In UTF-8 the limit counts characters, in Shift JIS bytes. "abcd" leaves one byte of five,
    // too little for a two-byte character, which is refused whole; "abc" leaves two and it fits.
    // The bytes E2 82 begin a character of three, so the "a" before them goes in and they are
    // dropped and reported as cut.
    const Case cases[] = {
        {"fits", CodePage::Windows1252, "abc", 5, "de", "abcde", false},
        {"cut to the room left", CodePage::Windows1252, "abc", 5, "defg", "abcde", true},
        {"full", CodePage::Windows1252, "abcde", 5, "f", "abcde", true},
        {"UTF-8 counts characters, not bytes", CodePage::Utf8, "abcd", 5, "\xC3\xA9",
         "abcd\xC3\xA9", false},
        {"an emoji is one character", CodePage::Utf8, "abcd", 5, "\xF0\x9F\x98\x80x",
         "abcd\xF0\x9F\x98\x80", true},
        {"a character the bytes end within", CodePage::Utf8, "", 5, "a\xE2\x82", "a", true},
        {"a Shift JIS character with one byte of room", CodePage::Windows932, "abcd", 5, "\x93\xFA",
         "abcd", true},
        {"a Shift JIS character that fits", CodePage::Windows932, "abc", 5, "\x93\xFA",
         "abc\x93\xFA", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditText text(c.page);
        text.SetText(c.before);
        text.SetLimit(c.limit);
        // With the caret at the end and nothing selected, the insertion is appended and frees no
        // room of its own.
        text.MoveCaret(text.Text().size(), false);
        bool cut = false;
        text.ReplaceSelection(c.inserted, &cut);
        EXPECT_EQ(text.Text(), c.after);
        EXPECT_EQ(cut, c.cut);
    }
}

TEST(EditText, ATextCutToABufferEndsOnAWholeCharacter)
{
    const struct {
        const char *what;
        CodePage page;
        const char *text;
        size_t bytes, whole;
    } cases[] = {
        {"room for all", CodePage::Utf8, "a\xC3\xA9", 5, 3},
        {"a cut in a UTF-8 letter", CodePage::Utf8, "a\xC3\xA9", 2, 1},
        {"a cut after it", CodePage::Utf8,
         "a\xC3\xA9"
         "b",
         3, 3},
        {"a cut in an emoji", CodePage::Utf8, "\xF0\x9F\x98\x80", 3, 0},
        {"a cut in a Shift JIS character", CodePage::Windows932, "a\x83\x41", 2, 1},
        {"every byte whole in Windows-1252", CodePage::Windows1252, "a\xC3\xA9", 2, 2},
    };
    // For the accented letter after "a", two bytes would hold the "a" and half the letter, so one
    // byte is whole. Three bytes of a four-byte emoji hold no character at all, and the answer is
    // 0.
    for (const auto &c : cases) {
        EditText text(c.page);
        text.SetText(c.text);
        EXPECT_EQ(text.WholeCharactersIn(c.bytes), c.whole) << c.what;
    }
}

TEST(EditText, EightyCyrillicLettersFitALimitOfEightyInUtf8)
{
    std::string eighty;
    // Each letter is two bytes, so the 80 letters make 160 bytes. A limit that counted bytes would
    // stop at 40.
    for (int i = 0; i < 80; ++i) eighty += "\xD0\xB6";
    EditText text(CodePage::Utf8);
    text.SetLimit(80);
    bool cut = false;
    text.ReplaceSelection(eighty + "\xD0\xB6", &cut);
    EXPECT_EQ(text.Text(), eighty);
    EXPECT_TRUE(cut);
    // Replacing a selected letter keeps the count.
    text.Select(0, 2);
    // The selection is the first letter, two bytes. Without it 79 characters remain, so one of the
    // two new ones fits, although it is three bytes long and replaces two.
    text.ReplaceSelection("\xE6\x97\xA5\xE6\x97\xA5", &cut);
    EXPECT_EQ(text.Text(), "\xE6\x97\xA5" + eighty.substr(2));
    EXPECT_TRUE(cut);
}

TEST(EditText, ARefusedCharacterLeavesTheSelection)
{
    EditText text(CodePage::Windows1252);
    text.SetText("abcde");
    text.SetLimit(5);
    text.Select(1, 3);
    bool cut = false;
    // Five characters less the two selected leave three, so two of "xyz" fit. The call returns how
    // much it took.
    EXPECT_EQ(text.ReplaceSelection("xyz", &cut), 2u) << "the selection's room is reused";
    EXPECT_EQ(text.Text(), "axyde");
}

TEST(EditText, SetTextIsNotCutByTheLimitAndZeroRestoresTheDefault)
{
    EditText text(CodePage::Windows1252);
    text.SetLimit(3);
    text.SetText("longer than three");
    EXPECT_EQ(text.Text(), "longer than three");
    text.SetLimit(0);
    EXPECT_EQ(text.Limit(), EditText::kDefaultLimit);
}

TEST(EditText, SelectionEnds)
{
    struct Case {
        long start, end;
        size_t selectionStart, selectionEnd, caret;
    };
    // With "hello", an end of -1 means the end of the text, and 99 is brought back to 5. Given 4
    // and 1, the ends are put in order as 1 and 4, but the caret stays at 1, the end named second.
    const Case cases[] = {
        {0, -1, 0, 5, 5},  // all
        {4, 1, 1, 4, 1},   // backwards: the caret at the end given
        {2, 99, 2, 5, 5},  // clamped
    };
    for (const Case &c : cases) {
        EditText text(CodePage::Windows1252);
        text.SetText("hello");
        text.Select(c.start, c.end);
        EXPECT_EQ(text.SelectionStart(), c.selectionStart);
        EXPECT_EQ(text.SelectionEnd(), c.selectionEnd);
        EXPECT_EQ(text.Caret(), c.caret);
    }
    EditText text(CodePage::Windows1252);
    text.SetText("hello");
    text.Select(1, 3);
    // A start of -1 drops the selection and leaves the caret where it was, at 3; the second
    // argument has no effect on it.
    text.Select(-1, 0);
    EXPECT_FALSE(text.HasSelection());
    EXPECT_EQ(text.Caret(), 3u);
}

TEST(EditText, WordsAreRunsOfCharactersOtherThanSpaces)
{
    struct Case {
        const char *name;
        const char *text;
        size_t at;
        size_t next, previous;      // Ctrl+Right and Ctrl+Left from `at`
        size_t wordStart, wordEnd;  // a double click at `at`
    };
    // A double click on a word takes the spaces after it, but among the spaces of "a   b" it takes
    // just their run, 1 to 4. In the accented case the letter fills bytes 3 and 4 and the space is
    // byte 5, so the next word starts at 6.
    const Case cases[] = {
        {"inside a word", "one two", 5, 7, 4, 4, 7},
        {"at a word's start", "one two", 4, 7, 0, 4, 7},
        {"at the end", "one two", 7, 7, 4, 4, 7},
        {"among spaces", "a   b", 2, 4, 0, 1, 4},
        {"a tab separates too", "a\tb", 0, 2, 0, 0, 2},
        {"accented letters belong to the word", "caf\xC3\xA9 x", 1, 6, 0, 0, 6},
        {"punctuation belongs to the word", "yes, no", 2, 5, 0, 0, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditText text(CodePage::Utf8);
        text.SetText(c.text);
        EXPECT_EQ(text.NextWordStart(c.at), c.next);
        EXPECT_EQ(text.PreviousWordStart(c.at), c.previous);
        text.SelectWordAt(c.at);
        EXPECT_EQ(text.SelectionStart(), c.wordStart);
        EXPECT_EQ(text.SelectionEnd(), c.wordEnd);
    }
}

TEST(EditText, OneUndoStepThatARefusedEditLeavesAlone)
{
    EditText text(CodePage::Windows1252);
    text.SetText("abc");
    text.SetLimit(4);
    text.MoveCaret(3, false);
    bool cut = false;
    text.ReplaceSelection("d", &cut, EditKind::Typing);
    // Four characters are already there, so nothing changes, and the step held must still be the
    // one for "d".
    text.ReplaceSelection("e", &cut, EditKind::Typing);  // refused: full
    ASSERT_TRUE(text.CanUndo());
    EXPECT_TRUE(text.Undo());
    EXPECT_EQ(text.Text(), "abc") << "the refused letter made no step of its own";
    // Undoing swaps the step for its reverse, so a second call brings the "d" back.
    EXPECT_TRUE(text.Undo());
    EXPECT_EQ(text.Text(), "abcd");
    text.ForgetUndo();
    EXPECT_FALSE(text.Undo());
}

}  // namespace
