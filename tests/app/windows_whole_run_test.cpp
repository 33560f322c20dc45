// Whole runs of the Windows program on the real API (under Wine in the
// project's tests), watched from the test's own process: the window's class,
// styles and place, the timer, the keys, the menu, the dialogs, the message
// boxes and what each command leaves behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/app/windows_run.h"
#include "tests/store/store_fixture.h"
#include "tests/support/case_name.h"

namespace {

using namespace std::string_literals;

// The s suffix makes a std::string of the whole literal; from a plain char pointer the text would
// end at the first zero, after "first".
const std::string kTwoTaglines = DataFileImage(2, "first\0second\0"s);

// Gives each test a run that is set up but not started, so a test can still replace the data file
// or the delay before Start. A run left over by a failed assertion is ended by the destructor of
// run.
class WholeRun : public testing::Test {
protected:
    void SetUp() override
    {
        run.WriteFile("TAGLINES.TAG", kTwoTaglines);
        // No timer: the test takes its time.
        run.SetDelay("None");
    }
    // Ends the run with a typed space, as a user may.
    void Close()
    {
        // Posted to the tagline window itself, not to the focus; a space types a character, which
        // closes it, and exit code 0 shows that the program ended by itself.
        run.Press(VK_SPACE, run.Window());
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
    // What the probe noted when the class was registered; style 3 is CS_VREDRAW (1) and CS_HREDRAW
    // (2). The next check asks the live window for the same style.
    EXPECT_EQ(run.CallsOf("class"),
              std::vector<std::string>{"class Jestomat, style 3, icon JESTOMAT of the program, "
                                       "cursor arrow, background light grey, "
                                       "extra 0 0, no menu, of the program"});
    EXPECT_EQ(GetClassLongA(window, GCL_STYLE), static_cast<DWORD>(CS_HREDRAW | CS_VREDRAW));
    // The system creates every popup with WS_CLIPSIBLINGS; the rest is the
    // program's own.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & ~WS_CLIPSIBLINGS,
              static_cast<DWORD>(WS_POPUP | WS_BORDER | WS_SYSMENU | WS_VISIBLE));
    EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE), WS_EX_TOPMOST);
    // On a screen 1024 pixels wide the left edge is (1024 - 600) / 2 = 212, which gives "212,20
    // 600x50".
    EXPECT_EQ(RectOf(window), std::to_string((Desktop().right - 600) / 2) + ",20 600x50");
    EXPECT_EQ(TextOf(window), "Jestomat");
    Close();
}

struct TextCase {
    const char *name;
    int width;  // of the tagline, in pixels of the system font
    bool shownWhole;
};

// GoogleTest finds this by the argument's type and prints the case's name in a failure instead of
// the bytes of the struct; the same goes for the other PrintTo functions.
void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }

// A tagline of exactly `width` pixels in the system font, as measured in the
// test's own screen context, which shares the probe's font; empty when no
// run of two letters makes that width.
std::string TaglineOfWidth(int width)
{
    // Fills the width with n of a pair's first letter and as many of its second as the rest holds.
    // Were they 7 and 3 pixels wide, 580 would fail for n = 0 (580 % 3 = 1) and succeed for n = 1:
    // 573 / 3 = 191 of the second.
    HDC dc = GetDC(nullptr);
    HGDIOBJ kept = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    auto measure = [dc](const std::string &text) {
        SIZE size{};
        GetTextExtentPointA(dc, text.data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    std::string found;
    for (const char *pair : {"il", "x.", "mi", "W'"}) {
        const int wide = measure(std::string(1, pair[0])),
                  narrow = measure(std::string(1, pair[1]));
        for (int n = 0; n * wide <= width && found.empty(); ++n) {
            if (narrow == 0 || (width - n * wide) % narrow != 0) continue;
            const std::string text =
                std::string(n, pair[0]) + std::string((width - n * wide) / narrow, pair[1]);
            // The sum of single letters need not be the width of the string, so the whole is
            // measured again.
            if (measure(text) == width) found = text;
        }
        if (!found.empty()) break;
    }
    SelectObject(dc, kept);
    ReleaseDC(nullptr, dc);
    return found;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in testing::Test a second
// time beside WholeRun.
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
    // What stands between the quotes: expected ends with the opening quote, and the 1 taken off is
    // the closing one.
    const std::string text = drawn.substr(expected.size(), drawn.size() - expected.size() - 1);
    if (GetParam().shownWhole) {
        EXPECT_EQ(text, tagline);
    } else {
        EXPECT_EQ(text, tagline.substr(0, tagline.size() - 1)) << "one character too many is cut";
    }
    Close();
}

// The limit and one pixel past it, so a change of the limit by a single pixel fails one of the
// two.
INSTANTIATE_TEST_SUITE_P(Widths, TaglineText,
                         testing::Values(TextCase{"ExactlyTheLimit", 579, true},
                                         TextCase{"OnePixelMore", 580, false}),
                         CaseName());

struct DelayCase {
    const char *name;
    const char *profile;
    int periodMs;
};

void PrintTo(const DelayCase &c, std::ostream *os) { *os << c.name; }

class AutoExit : public WholeRun, public testing::WithParamInterface<DelayCase> {};

// The number after the last blank: "timer 1 1000 at 52340" gives 52340. stoll throws when no
// number stands there.
long long TimeOf(const std::string &line) { return std::stoll(line.substr(line.rfind(' ') + 1)); }

TEST_P(AutoExit, TheTimerIsSetForTheDelayAtTheFirstPaintAndClosesTheWindowThen)
{
    const DelayCase &c = GetParam();
    run.SetDelay(c.profile);
    ASSERT_TRUE(run.Start());
    // No key is pressed, so the timer has to end the run. The wait is four times the delay, past
    // the bound checked below, so a somewhat late close fails there with its time and not here.
    EXPECT_EQ(run.WaitExit(4 * c.periodMs), 0);
    const std::vector<std::string> timers = run.CallsOf("timer"), quits = run.CallsOf("quit");
    ASSERT_EQ(timers.size(), 1u) << testing::PrintToString(run.Calls());
    // Cuts off the time, which differs from run to run: "timer 1 1000 at 52340" becomes "timer 1
    // 1000".
    EXPECT_EQ(timers[0].substr(0, timers[0].rfind(" at ")),
              "timer 1 " + std::to_string(c.periodMs));
    ASSERT_EQ(quits.size(), 1u);
    // Timers are late by a tick or a busy machine, never early; twice the
    // delay is far out.
    const long long closedAfter = TimeOf(quits[0]) - TimeOf(timers[0]);
    // The 20 ms allow for the coarse steps of the clock: for one second the close must come after
    // 980 ms or more and before 1500 ms, for two seconds from 1980 to below 3000 ms.
    EXPECT_GE(closedAfter, c.periodMs - 20);
    EXPECT_LT(closedAfter, c.periodMs * 3 / 2);
}

INSTANTIATE_TEST_SUITE_P(Delays, AutoExit,
                         testing::Values(DelayCase{"OneSecond", "1", 1000},
                                         DelayCase{"TwoSeconds", "2", 2000}),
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
    // Settle gives false when the program's loop has ended, so open tells whether the window
    // outlived the key.
    const bool open = run.Settle();
    EXPECT_EQ(!open, GetParam().closes) << testing::PrintToString(run.Calls());
    // A window that stayed open must still take a key that closes it; one that closed must have
    // ended the program with code 0.
    if (open)
        Close();
    else
        EXPECT_EQ(run.WaitExit(), 0);
}

// TranslateMessage makes a WM_CHAR of Enter, Escape, Backspace and Tab as of letters (codes 13,
// 27, 8 and 9), but none of an arrow, F1 or Shift.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDismissal,
    testing::Values(KeyCase{"Letter", 'A', true}, KeyCase{"Digit", '7', true},
                    KeyCase{"Space", VK_SPACE, true}, KeyCase{"Enter", VK_RETURN, true},
                    KeyCase{"Escape", VK_ESCAPE, true}, KeyCase{"Backspace", VK_BACK, true},
                    KeyCase{"Tab", VK_TAB, true}, KeyCase{"Arrow", VK_LEFT, false},
                    KeyCase{"F1", VK_F1, false}, KeyCase{"Shift", VK_SHIFT, false}),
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

// The items of the context menu as the probe notes them when it opens: id,
// text and state, with the flags and screen point it opens at.
std::string MenuOf(const char *add, const char *remove)
{
    // The menu opens at the click in screen coordinates: OpenMenu clicks at 100,10 of the client
    // area, which begins 1 pixel inside the border. On a screen 1024 pixels wide that is 212 + 1 +
    // 100 = 313 and 20 + 1 + 10 = 31. The flag 4 is TPM_CENTERALIGN; add and remove are empty or "
    // grayed".
    const int left = (Desktop().right - 600) / 2;
    return "menu 1124 &Add tagline..."s + add + " | 1125 &Delete tagline..." + remove +
           " | 1126 &Change delay... | separator | 1127 About &Jestomat..., flags 4 at " +
           std::to_string(left + 1 + 100) + "," + std::to_string(20 + 1 + 10);
}

struct MenuCase {
    const char *name;
    std::string dataFile;
    const char *commandTail;  // "list.txt" is written beside the probe
    std::string menu;
};

void PrintTo(const MenuCase &c, std::ostream *os) { *os << c.name; }

class ContextMenu : public WholeRun, public testing::WithParamInterface<MenuCase> {};

TEST_P(ContextMenu, OpensCentredOnTheRightClickWithItsItemsEnabledWhereTheyApply)
{
    const MenuCase &c = GetParam();
    run.WriteFile("TAGLINES.TAG", c.dataFile);
    run.WriteFile("list.txt", "Hi\r\nYo\n");
    ASSERT_TRUE(run.Start(c.commandTail));
    ASSERT_TRUE(run.OpenMenu());
    EXPECT_EQ(run.CallsOf("menu"), std::vector<std::string>{c.menu});
    // The menu's own loop takes this key, so it closes the menu and not the window; Settle then
    // shows that the program's loop runs again.
    run.Press(VK_ESCAPE, run.Window());
    ASSERT_TRUE(run.Settle());
    Close();
}

INSTANTIATE_TEST_SUITE_P(Runs, ContextMenu,
                         testing::Values(MenuCase{"Collection", kTwoTaglines, "", MenuOf("", "")},
                                         MenuCase{"ImportedFile", kTwoTaglines, "list.txt",
                                                  MenuOf(" grayed", " grayed")},
                                         MenuCase{"ImportedFileWithCreate", kTwoTaglines,
                                                  "list.txt CREATE", MenuOf(" grayed", " grayed")},
                                         // Deleting the only tagline could not be kept: a
                                         // collection of none is no data file.
                                         MenuCase{"OneTagline", DataFileImage(1, "alone\0"s), "",
                                                  MenuOf("", " grayed")}),
                         CaseName());

// A control of a dialog template, in dialog units.
struct TemplateControl {
    WORD classOrdinal;  // 0x80 button, 0x81 edit, 0x82 static
    WORD id;
    const char *text;
    DWORD style;
    short x, y, cx, cy;
};

// kNoId is -1 as a WORD, the usual id for a control that is not looked up; several statics share
// it.
constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kNoId = 0xFFFF;

// The template of a dialog as its table gives it, made in memory.
struct DialogTemplate {
    const char *caption;
    DWORD style;
    short cx, cy;
    // Their order is also the tab order and the order of the live child windows, which Dialogs
    // compares by index.
    std::vector<TemplateControl> controls;
};

void AppendText(std::vector<WORD> &words, const char *text)
{
    for (const char *p = text; *p != '\0'; ++p) words.push_back(static_cast<unsigned char>(*p));
    words.push_back(0);
}

// Lays out a DLGTEMPLATE as Windows reads it: header, menu, class, caption and font, then each
// control. Field order and widths are fixed by that format, so a word too many shifts everything
// after it.
std::vector<WORD> TemplateWords(const DialogTemplate &t)
{
    std::vector<WORD> words;
    auto dword = [&](DWORD value) {
        words.push_back(LOWORD(value));
        words.push_back(HIWORD(value));
    };
    dword(t.style & ~WS_VISIBLE);  // the reference stays hidden
    dword(0);
    words.push_back(static_cast<WORD>(t.controls.size()));
    // The place 10,20 is not compared: ReferenceOf takes only the size and the controls.
    for (short v : {short(10), short(20), t.cx, t.cy}) words.push_back(static_cast<WORD>(v));
    words.push_back(0);  // no menu
    words.push_back(0);  // the standard dialog class
    AppendText(words, t.caption);
    // Font size and face may stand here only because the three styles hold DS_SETFONT (0x40);
    // without that bit they would be read as the first control.
    words.push_back(8);
    AppendText(words, "MS Sans Serif");
    for (const TemplateControl &c : t.controls) {
        // After 31 words, for example, one zero is added, so the control starts at word 32, byte
        // 64.
        if (words.size() % 2 != 0) words.push_back(0);  // each control on a DWORD boundary
        dword(c.style);
        dword(0);
        for (short v : {c.x, c.y, c.cx, c.cy}) words.push_back(static_cast<WORD>(v));
        words.push_back(c.id);
        // 0xFFFF says that a class ordinal follows and not a class name.
        words.push_back(0xFFFF);
        words.push_back(c.classOrdinal);
        AppendText(words, c.text);
        words.push_back(0);  // no creation data
    }
    return words;
}

INT_PTR CALLBACK ReferenceDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    // TRUE for WM_INITDIALOG lets the dialog manager set the focus; FALSE leaves other messages to
    // its default handling.
    return message == WM_INITDIALOG;
}

// A control of a live dialog: its id, class, style, text and rectangle in
// the dialog's client area.
std::string DescribeControl(HWND control, HWND dialog)
{
    char kind[32] = "";
    GetClassNameA(control, kind, sizeof kind);
    RECT rect;
    GetWindowRect(control, &rect);
    // Two points, so both corners of the rectangle go from the screen to the dialog's client area:
    // with its origin at 300,100 a control at 352,119 is at 52,19.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&rect), 2);
    char line[256];
    std::snprintf(
        line, sizeof line, "%d %s 0x%08lx \"%s\" at %ld,%ld %ldx%ld", GetDlgCtrlID(control), kind,
        static_cast<unsigned long>(GetWindowLongA(control, GWL_STYLE)), TextOf(control).c_str(),
        rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return line;
}

std::vector<std::string> ControlsOf(HWND dialog)
{
    std::vector<std::string> controls;
    // Direct children in their z-order, which for a dialog is the order of its template; equal
    // templates thus give equal lists.
    for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        controls.push_back(DescribeControl(c, dialog));
    return controls;
}

// What the dialog manager makes of the template in the test's own process:
// the size in pixels and the controls, as the program's dialog must have
// them. An icon control takes its icon's size, and this process has none.
struct Reference {
    SIZE size;
    std::vector<std::string> controls;
};

Reference ReferenceOf(const DialogTemplate &t)
{
    const std::vector<WORD> words = TemplateWords(t);
    // Made without a message loop or an owner: creation returns at once, with the controls in
    // place and the units turned into pixels by the font.
    HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                             reinterpret_cast<const DLGTEMPLATE *>(words.data()),
                                             nullptr, ReferenceDialogProc, 0);
    Reference reference{};
    if (dialog == nullptr) return reference;
    RECT rect;
    GetWindowRect(dialog, &rect);
    reference.size = {rect.right - rect.left, rect.bottom - rect.top};
    reference.controls = ControlsOf(dialog);
    DestroyWindow(dialog);
    return reference;
}

// The dialog templates, from the resource set's tables.
const DialogTemplate kAddLine{"Add Tagline",
                              0x80C00040,
                              222,
                              61,
                              {{kStatic, kNoId, "Tagline", 0x50020001, 5, 15, 28, 8},
                               {kEdit, IDC_EDIT, "", 0x50810080, 35, 15, 176, 12},
                               {kButton, IDOK, "OK", 0x50010000, 49, 40, 32, 14},
                               {kButton, IDCANCEL, "Cancel", 0x50010000, 165, 40, 32, 14}}};
// The check box follows the field, so one Tab goes from the field to it, as ClickTheBox expects.
// The 3 at the end of its style is BS_AUTOCHECKBOX: the control changes its own mark when clicked.
const DialogTemplate kDelay{
    "Change delay",
    0x80C800C0,
    103,
    85,
    {{kEdit, IDC_EDIT, "", 0x50810000, 49, 12, 28, 12},
     {kButton, IDC_NOEXIT, "Don't e&xit automatically", 0x50010003, 8, 36, 86, 12},
     {kButton, IDOK, "OK", 0x50010000, 8, 64, 32, 14},
     {kButton, IDCANCEL, "Cancel", 0x50010000, 64, 64, 32, 14},
     {kStatic, kNoId, "&Delay", 0x50020000, 25, 14, 20, 8}}};
// Of the three styles this one alone already has WS_VISIBLE (0x10000000); TemplateWords takes it
// away for the reference, and Dialogs adds it to each expected style. The static with style
// 0x50000003 is an SS_ICON, and its text names the icon.
const DialogTemplate kAbout{
    "About Jestomat",
    0x90C800C0,
    141,
    84,
    {{kButton, IDOK, "OK", 0x50010F00, 54, 64, 32, 14},
     {kStatic, kNoId, "JESTOMAT", 0x50000003, 9, 8, 18, 20},
     {kStatic, kNoId, "Jestomat v1.1", 0x50020001, 44, 8, 52, 8},
     {kStatic, kNoId, "Made by jesters", 0x50020001, 36, 20, 69, 8},
     {kStatic, kNoId, "Display the witticisms of the ages", 0x50020001, 12, 36, 116, 8},
     {kStatic, kNoId, "in a convenient, disposable window", 0x50020001, 12, 46, 116, 8}}};

struct DialogCase {
    const char *name;
    char letter;
    const DialogTemplate *dialog;
    bool belowTheWindow;  // else at the desktop's centre
    int editLimit;        // 0: no edit field
    const char *editText;
};

void PrintTo(const DialogCase &c, std::ostream *os) { *os << c.name; }

class Dialogs : public WholeRun, public testing::WithParamInterface<DialogCase> {};

TEST_P(Dialogs, ShowTheirTemplateWhereTheyBelongWithTheirLimitsAndTexts)
{
    const DialogCase &c = GetParam();
    run.SetDelay("5");
    // Made by the same system as the program's dialog, so fonts and dialog units give the same
    // pixels in both.
    const Reference reference = ReferenceOf(*c.dialog);
    ASSERT_GT(reference.size.cx, 0);
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.Choose(c.letter));
    HWND dialog = run.WaitForWindow(c.dialog->caption);
    ASSERT_NE(dialog, nullptr);

    RECT window, desktop = Desktop();
    GetWindowRect(run.Window(), &window);
    // The 300 is half the window's width. With the window at 212 and a dialog 340 wide, x is 212 +
    // 300 - 170 = 342; y is 20 below the window's bottom of 70, so 90.
    const int x = c.belowTheWindow ? window.left + 300 - reference.size.cx / 2
                                   : (desktop.right - reference.size.cx) / 2;
    const int y = c.belowTheWindow ? window.bottom + 20 : (desktop.bottom - reference.size.cy) / 2;
    EXPECT_EQ(RectOf(dialog), std::to_string(x) + "," + std::to_string(y) + " " +
                                  std::to_string(reference.size.cx) + "x" +
                                  std::to_string(reference.size.cy));
    // The dialog manager adds DS_3DLOOK to every dialog, the system
    // WS_CLIPSIBLINGS to every captioned popup; the rest is the template's.
    const DWORD added = DS_3DLOOK | WS_CLIPSIBLINGS;
    // The added bits are masked out of the live style only, as the tables do not list them;
    // WS_VISIBLE is put in since the dialog is on the screen.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)) & ~added,
              c.dialog->style | WS_VISIBLE);
    std::vector<std::string> controls = ControlsOf(dialog), expected = reference.controls;
    ASSERT_EQ(controls.size(), expected.size());
    for (size_t i = 0; i < controls.size(); ++i) {
        if (c.dialog->controls[i].style == 0x50000003) {
            // The icon control: its place, whatever the icon's size.
            controls[i] = controls[i].substr(0, controls[i].rfind(' '));
            // Cuts the line at its last blank, which stands before the size: "... at 14,13 32x32"
            // becomes "... at 14,13".
            expected[i] = expected[i].substr(0, expected[i].rfind(' '));
        }
    }
    if (c.editLimit != 0) {
        HWND edit = GetDlgItem(dialog, IDC_EDIT);
        EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), c.editLimit);
        // The reference's field is empty.
        for (std::string &line : expected) {
            const std::string empty = std::to_string(IDC_EDIT) + " Edit ";
            if (line.rfind(empty, 0) == 0) {
                const size_t quote = line.find('"');
                // The 2 characters replaced are the empty pair of quotes: "" becomes "5" for a
                // field that shows 5.
                line.replace(quote, 2, "\""s + c.editText + "\"");
            }
        }
    }
    EXPECT_EQ(controls, expected);
    run.Press(VK_ESCAPE);
    EXPECT_TRUE(run.WaitGone(dialog));
    Close();
}

INSTANTIATE_TEST_SUITE_P(Templates, Dialogs,
                         testing::Values(DialogCase{"AddTagline", 'a', &kAddLine, true, 80, ""},
                                         DialogCase{"ChangeDelay", 'c', &kDelay, true, 5, "5"},
                                         DialogCase{"About", 'j', &kAbout, false, 0, ""}),
                         CaseName());

// The steps of a run between its start and its end, with what they note.
using Script = std::function<void(WindowsRun &, std::vector<std::string> &notes)>;

// Answers the message box of that caption with the button of that id.
void Answer(WindowsRun &run, const char *caption, int button)
{
    HWND box = run.WaitForWindow(caption);
    // A failed ASSERT leaves only this helper; the test goes on, with the failure noted, so later
    // steps may fail as well.
    ASSERT_NE(box, nullptr) << "no box under " << caption;
    // The same message as a click on the button gives, so the box needs no focus for it.
    PostMessageA(box, WM_COMMAND, button, 0);
    ASSERT_TRUE(run.WaitGone(box));
}

// Opens the dialog of the menu's item, or gives null.
HWND OpenDialog(WindowsRun &run, char letter, const char *caption)
{
    if (!run.Choose(letter)) return nullptr;
    return run.WaitForWindow(caption);
}

void Dismiss(WindowsRun &run, HWND dialog, UINT key)
{
    // Press posts to the focus; were it still on the tagline window, Enter or Escape would close
    // the program instead.
    ASSERT_TRUE(run.WaitFocusIn(dialog));
    run.Press(key);
    EXPECT_TRUE(run.WaitGone(dialog));
}

void SetField(HWND dialog, const char *text)
{
    // The system copies the text of WM_SETTEXT to the other process, and the send returns once the
    // field has handled it. The field's length limit holds for typing, not for this message.
    SendMessageA(GetDlgItem(dialog, IDC_EDIT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void DeleteAnswered(WindowsRun &run, int answer)
{
    ASSERT_TRUE(run.Choose('d'));
    Answer(run, "Jestomat", answer);
    // No brings a second box, which must be answered before the program's loop goes on; Yes brings
    // none.
    if (answer == IDNO) Answer(run, "Whew!", IDOK);
}

void AddTyped(WindowsRun &run, const std::string &text)
{
    HWND dialog = OpenDialog(run, 'a', "Add Tagline");
    ASSERT_NE(dialog, nullptr);
    // Type posts to the focus, so it must be on the field itself and not just somewhere in the
    // dialog. Typing instead of SetField puts the field's length limit to work.
    ASSERT_TRUE(run.WaitFocusIn(GetDlgItem(dialog, IDC_EDIT)));
    run.Type(text);
    Dismiss(run, dialog, VK_RETURN);
}

void NoteDelayDialog(WindowsRun &run, std::vector<std::string> &notes)
{
    HWND dialog = OpenDialog(run, 'c', "Change delay");
    ASSERT_NE(dialog, nullptr);
    // Read from the live controls: a ticked box over a disabled field with 5 gives checked 1,
    // field "5" enabled 0.
    notes.push_back(
        "checked " +
        std::to_string(SendMessageA(GetDlgItem(dialog, IDC_NOEXIT), BM_GETCHECK, 0, 0)) +
        ", field \"" + TextOf(GetDlgItem(dialog, IDC_EDIT)) + "\" enabled " +
        std::to_string(IsWindowEnabled(GetDlgItem(dialog, IDC_EDIT))));
    Dismiss(run, dialog, VK_ESCAPE);
}

// The check box, clicked with the keyboard: Tab to it from the field, then
// Space.
void ClickTheBox(WindowsRun &run, HWND dialog, std::vector<std::string> &notes)
{
    HWND box = GetDlgItem(dialog, IDC_NOEXIT), field = GetDlgItem(dialog, IDC_EDIT);
    ASSERT_TRUE(run.WaitFocusIn(dialog));
    // After an earlier click the focus is on the box already, and one more Tab would leave it.
    if (run.Focus() != box) {
        run.Press(VK_TAB);
        ASSERT_TRUE(run.WaitFocusIn(box));
    }
    const LRESULT before = SendMessageA(box, BM_GETCHECK, 0, 0);
    run.Press(VK_SPACE);
    ASSERT_TRUE(WaitUntil([&] { return SendMessageA(box, BM_GETCHECK, 0, 0) != before; }));
    // The field follows the box at once, or not at all.
    WaitUntil([&] { return IsWindowEnabled(field) == (before != BST_UNCHECKED); });
    // The wait just before is not checked, as a field that did not follow the box shows in this
    // note.
    notes.push_back("checked " + std::to_string(SendMessageA(box, BM_GETCHECK, 0, 0)) +
                    ", field enabled " + std::to_string(IsWindowEnabled(field)));
}

struct BoxCase {
    const char *name;
    std::string dataFile;  // empty: none
    const char *profile;
    Script script;
    std::vector<std::string> boxes;
};

void PrintTo(const BoxCase &c, std::ostream *os) { *os << c.name; }

class MessageBoxes : public WholeRun, public testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxes, ShowTheirTextCaptionStyleAndOwner)
{
    const BoxCase &c = GetParam();
    std::remove(run.DataFilePath().c_str());
    if (!c.dataFile.empty()) run.WriteFile("TAGLINES.TAG", c.dataFile);
    run.SetDelay(c.profile);
    std::vector<std::string> notes;
    if (c.dataFile.empty()) {
        // Without a data file only the error box comes and no tagline window, so Start would wait
        // in vain.
        ASSERT_TRUE(run.Launch());
        c.script(run, notes);
    } else {
        ASSERT_TRUE(run.Start());
        c.script(run, notes);
        Close();
    }
    // A second wait after Close gives the same code again; for the run without a window it is the
    // only one.
    EXPECT_EQ(run.WaitExit(), 0);
    EXPECT_EQ(run.CallsOf("box"), c.boxes);
}

// As many empty taglines as a collection may hold, each just its closing zero, so one more cannot
// be added.
const std::string kFullCollection =
    DataFileImage(TaglineCountLimit, std::string(TaglineCountLimit, '\0'));

// The styles are sums of MessageBox flags: 0x10 is the stop icon, 0x24 Yes and No (4) with the
// question mark (0x20), 0x34 Yes and No with the exclamation mark (0x30).
INSTANTIATE_TEST_SUITE_P(
    Runs, MessageBoxes,
    testing::Values(
        BoxCase{"MissingDataFile",
                "",
                "None",
                [](WindowsRun &run, auto &) { Answer(run, "Jestomat", IDOK); },
                {"box \"Error opening input file.\" under \"Jestomat\", style 0x10, owner "
                 "\"Jestomat\""}},
        BoxCase{"DeleteAnsweredNo",
                kTwoTaglines,
                "None",
                [](WindowsRun &run, auto &) { DeleteAnswered(run, IDNO); },
                {"box \"Are you sure you want to delete this wonderful tagline?!!!\" under "
                 "\"Jestomat\", "
                 "style 0x24, owner \"Jestomat\"",
                 "box \"Good call.\" under \"Whew!\", style 0x0, owner \"Jestomat\""}},
        BoxCase{"DeleteAnsweredYes",
                kTwoTaglines,
                "None",
                [](WindowsRun &run, auto &) { DeleteAnswered(run, IDYES); },
                {"box \"Are you sure you want to delete this wonderful tagline?!!!\" under "
                 "\"Jestomat\", "
                 "style 0x24, owner \"Jestomat\""}},
        BoxCase{"EmptyAdd",
                kTwoTaglines,
                "None",
                [](WindowsRun &run, auto &) {
                    HWND dialog = OpenDialog(run, 'a', "Add Tagline");
                    ASSERT_NE(dialog, nullptr);
                    run.Press(VK_RETURN);
                    // After No the dialog is still open, so the script has to leave it before
                    // Close can end the run.
                    Answer(run, "Jestomat", IDNO);
                    Dismiss(run, dialog, VK_ESCAPE);
                },
                {"box \"You call that a tagline?\" under \"Jestomat\", style 0x34, owner \"Add "
                 "Tagline\""}},
        BoxCase{
            "DelayOutOfRange",
            kTwoTaglines,
            "5",
            [](WindowsRun &run, auto &) {
                HWND dialog = OpenDialog(run, 'c', "Change delay");
                ASSERT_NE(dialog, nullptr);
                SetField(dialog, "0");
                run.Press(VK_RETURN);
                Answer(run, "Jestomat", IDOK);
                Dismiss(run, dialog, VK_ESCAPE);
            },
            {"box \"The delay must be between\\n1 and 65 seconds\" under \"Jestomat\", style 0x30, "
             "owner \"Change delay\""}},
        BoxCase{"AddToAFullCollection",
                kFullCollection,
                "None",
                [](WindowsRun &run, auto &) {
                    AddTyped(run, "one too many");
                    Answer(run, "Jestomat", IDOK);
                },
                {"box \"Can't add tagline\" under \"Jestomat\", style 0x30, owner \"Jestomat\""}}),
    CaseName());

struct CommandCase {
    const char *name;
    const char *profile;
    Script script;
    std::vector<std::string> notes;
    std::string dataFileAfter;
    const char *profileAfter;
};

void PrintTo(const CommandCase &c, std::ostream *os) { *os << c.name; }

class Commands : public WholeRun, public testing::WithParamInterface<CommandCase> {};

TEST_P(Commands, LeaveTheCollectionAndTheProfileAsTheyShould)
{
    const CommandCase &c = GetParam();
    run.SetDelay(c.profile);
    ASSERT_TRUE(run.Start());
    std::vector<std::string> notes;
    c.script(run, notes);
    // Ended first, so the file and the profile are read when the program can change them no more.
    Close();
    EXPECT_EQ(notes, c.notes);
    EXPECT_EQ(DataFile(), c.dataFileAfter);
    EXPECT_EQ(run.Delay(), c.profileAfter);
}

// The menu's line for Delete as it opens next.
void NoteDeleteItem(WindowsRun &run, std::vector<std::string> &notes)
{
    ASSERT_TRUE(run.OpenMenu());
    const std::string menu = run.CallsOf("menu").back();
    // The state follows the item's text directly, so a grayed Add cannot be taken for a grayed
    // Delete.
    notes.push_back(menu.find("&Delete tagline... grayed") != std::string::npos ? "delete grayed"
                                                                                : "delete enabled");
    run.Press(VK_ESCAPE, run.Window());
    ASSERT_TRUE(run.Settle());
}

// In AddCutAtEighty 82 characters are typed, 79 y and 3 z; the field takes 80, so one z is left.
INSTANTIATE_TEST_SUITE_P(
    Runs, Commands,
    testing::Values(
        CommandCase{"AddPlain",
                    "None",
                    [](WindowsRun &run, auto &) { AddTyped(run, "Hello there"); },
                    {},
                    DataFileImage(3, "first\0second\0Hello there\0"s),
                    "None"},
        CommandCase{"AddCutAtEighty",
                    "None",
                    [](WindowsRun &run, auto &) { AddTyped(run, std::string(79, 'y') + "zzz"); },
                    {},
                    DataFileImage(3, "first\0second\0"s + std::string(79, 'y') + "z\0"s),
                    "None"},
        CommandCase{"DeleteNoKeepsDelete",
                    "None",
                    [](WindowsRun &run, auto &notes) {
                        DeleteAnswered(run, IDNO);
                        NoteDeleteItem(run, notes);
                    },
                    {"delete enabled"},
                    kTwoTaglines,
                    "None"},
        CommandCase{"DelayOfSeven",
                    "5",
                    [](WindowsRun &run, auto &) {
                        HWND dialog = OpenDialog(run, 'c', "Change delay");
                        ASSERT_NE(dialog, nullptr);
                        SetField(dialog, "7");
                        Dismiss(run, dialog, VK_RETURN);
                    },
                    {},
                    kTwoTaglines,
                    "7"},
        CommandCase{"DelayStartedWithNone",
                    "None",
                    NoteDelayDialog,
                    {"checked 1, field \"5\" enabled 0"},
                    kTwoTaglines,
                    "None"},
        CommandCase{"CheckBoxDisablesTheFieldAndOkSavesNone",
                    "9",
                    [](WindowsRun &run, auto &notes) {
                        HWND dialog = OpenDialog(run, 'c', "Change delay");
                        ASSERT_NE(dialog, nullptr);
                        // From a saved 9 the box starts clear: the clicks tick, clear and tick it
                        // again, so Enter saves "None" and not the 9.
                        for (int click = 0; click < 3; ++click) ClickTheBox(run, dialog, notes);
                        Dismiss(run, dialog, VK_RETURN);
                    },
                    {"checked 1, field enabled 0", "checked 0, field enabled 1",
                     "checked 1, field enabled 0"},
                    kTwoTaglines,
                    "None"},
        CommandCase{"CancelAfterTheBoxChangesNothing",
                    "9",
                    [](WindowsRun &run, auto &notes) {
                        HWND dialog = OpenDialog(run, 'c', "Change delay");
                        ASSERT_NE(dialog, nullptr);
                        ClickTheBox(run, dialog, notes);
                        Dismiss(run, dialog, VK_ESCAPE);
                        // Opened afresh, so it shows what was saved and not what was ticked before
                        // Escape.
                        NoteDelayDialog(run, notes);
                    },
                    {"checked 1, field enabled 0", "checked 0, field \"9\" enabled 1"},
                    kTwoTaglines,
                    "9"},
        CommandCase{"EscapeAndEnterCloseTheAboutBox",
                    "None",
                    [](WindowsRun &run, auto &) {
                        for (UINT key : {VK_ESCAPE, VK_RETURN}) {
                            HWND about = OpenDialog(run, 'j', "About Jestomat");
                            ASSERT_NE(about, nullptr);
                            Dismiss(run, about, key);
                        }
                    },
                    {},
                    kTwoTaglines,
                    "None"},
        CommandCase{"ACommandIdWithAHighWordIsIgnored",
                    "None",
                    [](WindowsRun &run, auto &notes) {
                        // Starts at 1 so that an untouched value is not taken for the answer 0.
                        DWORD_PTR result = 1;
                        // A pick from a menu has 0 in the high word; this one has 1 there beside
                        // the id of Add, as an accelerator would.
                        const LRESULT answered =
                            SendMessageTimeoutA(run.Window(), WM_COMMAND, MAKEWPARAM(IDM_ADD, 1), 0,
                                                SMTO_NORMAL, 2000, &result);
                        notes.push_back("answered " + std::to_string(answered != 0) + " with " +
                                        std::to_string(result));
                        // Had the command run, its dialog would hold the answer back.
                        if (!answered) {
                            HWND add = run.WaitForWindow("Add Tagline");
                            ASSERT_NE(add, nullptr);
                            Dismiss(run, add, VK_ESCAPE);
                        }
                    },
                    {"answered 1 with 0"},
                    kTwoTaglines,
                    "None"}),
    CaseName());

TEST_F(WholeRun, YesDeletesTheTaglineOnDisplayGraysDeleteAndKeepsItOnTheScreen)
{
    ASSERT_TRUE(run.Start());
    // Either of the two taglines may be on display, so the test notes which, to know the one that
    // must be left.
    const std::string shown = run.CallsOf("text").back();
    std::vector<std::string> notes;
    DeleteAnswered(run, IDYES);
    NoteDeleteItem(run, notes);
    EXPECT_EQ(notes, std::vector<std::string>{"delete grayed"});
    // Still the same last line: nothing else was drawn in place of the deleted tagline.
    EXPECT_EQ(run.CallsOf("text").back(), shown);
    Close();
    const std::string kept = shown.find("\"first\"") != std::string::npos ? "second" : "first";
    EXPECT_EQ(DataFile(), DataFileImage(1, kept + '\0'));
}

// A lone tagline cannot be deleted for good: Delete is grayed until another
// is added.
TEST_F(WholeRun, DeleteIsGrayedWhileTheCollectionHoldsOneTagline)
{
    run.WriteFile("TAGLINES.TAG", DataFileImage(1, "alone\0"s));
    ASSERT_TRUE(run.Start());
    std::vector<std::string> notes;
    NoteDeleteItem(run, notes);
    AddTyped(run, "company");
    NoteDeleteItem(run, notes);
    EXPECT_EQ(notes, (std::vector<std::string>{"delete grayed", "delete enabled"}));
    Close();
    EXPECT_EQ(DataFile(), DataFileImage(2, "alone\0company\0"s));
}

}  // namespace
