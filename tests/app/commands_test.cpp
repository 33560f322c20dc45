// The context menu's commands in whole runs on the headless display: what
// each dialog and message box does to the collection and the delay, their
// placement, and the command ids compared whole.
#include <gtest/gtest.h>

#include <string>

#include "app/program_state.h"
#include "platform/gdi/code_page.h"
#include "res/resource.h"
#include "settings/delay_setting.h"
#include "store/tagline_store.h"
#include "tests/store/store_fixture.h"
#include "tests/app/user_script.h"
#include "tests/support/case_name.h"

namespace {

using namespace std::string_literals;

// The s suffix keeps the zero bytes inside the literal; a plain string would end at the first one.
// The number passed first has to agree with the number of zero-ended taglines.
const std::string kTwoTaglines = DataFileImage(2, "first\0second\0"s);

// Every test gets its own run with two taglines and the delay off; a test that needs another file
// or profile writes it over these before calling Run. The letters given to Choose lead to Add (a),
// Change delay (c), Delete (d) and About (j). Most checks come after the run, from its notes and
// from the files it left.
class Commands : public ::testing::Test {
protected:
    void SetUp() override
    {
        run.WriteFile("TAGLINES.TAG", kTwoTaglines);
        // No timer: the scripted user takes its time.
        run.WriteProfile("[Jestomat]\nDelay=None\n");
    }

    // A step pairs a condition, or null, with an action. The actions run inside Run, so whatever
    // they observe has to be carried out as notes.
    RunOutcome Run(std::vector<ScriptStep> steps)
    {
        return run.Run("", Scripted(std::move(steps)));
    }

    std::string DataFile() const { return TempFolder::Read(run.DataFilePath()); }

    TaglineRun run;
};

// Gives a note such as "add 362,90,300x120": left, top, then width and height. The label is kept
// as a pointer until the step runs, so it must outlive the script, as a string literal does.
std::function<void(RunStep &)> NoteWindowRect(const char *what)
{
    return [what](RunStep &step) {
        RECT rect;
        GetWindowRect(GetActiveWindow(), &rect);
        step.Note(std::string(what) + " " + std::to_string(rect.left) + "," +
                  std::to_string(rect.top) + "," + std::to_string(rect.right - rect.left) + "x" +
                  std::to_string(rect.bottom - rect.top));
    };
}

// Looks the control up in the window active at the moment of the call, so it must be called within
// a step, while the dialog is in front.
HWND Field(int id) { return GetDlgItem(GetActiveWindow(), id); }

std::string FieldText(int id)
{
    // Room for 31 bytes and the zero; a longer text would be cut by WM_GETTEXT.
    char text[32] = "";
    SendMessageA(Field(id), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

TEST_F(Commands, ACommandIdWithAHighWordIsIgnored)
{
    RunOutcome outcome = Run({{nullptr,
                               [](RunStep &step) {
                                   // The 1 goes into the high word, the command id into the low
                                   // one. Code that looked at the low word alone would open the
                                   // Add dialog here, which the next step would notice.
                                   LRESULT result = SendMessageA(GetActiveWindow(), WM_COMMAND,
                                                                 MAKEWPARAM(IDM_ADD, 1), 0);
                                   step.Note("result " + std::to_string(result));
                               }},
                              {nullptr,
                               [](RunStep &step) {
                                   if (step.screen.Titled("Add Tagline") == 0)
                                       step.Note("no dialog");
                               }},
                              {nullptr, ClickTagline()}});
    // The script itself notes only the first two; "released" is added at the end of the run, and
    // the other checks that count or compare all the notes allow for it too.
    EXPECT_EQ(outcome.notes, (std::vector<std::string>{"result 0", "no dialog", "released"}));
}

struct AddCase {
    const char *name;
    std::string typed;
    std::string added;  // empty: nothing added
};

void PrintTo(const AddCase &c, std::ostream *os) { *os << c.name; }

// Commands is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class AddTagline : public Commands, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddTagline, TheTypedTextIsAppendedToTheDataFileAtExit)
{
    const AddCase &c = GetParam();
    RunOutcome outcome =
        Run(Choose("a") +
            std::vector<ScriptStep>{{Showing("Add Tagline"), Type(c.typed)},
                                    {nullptr,
                                     [](RunStep &step) {
                                         // The length is noted while the dialog is still open. A
                                         // text cut short is thus caught in the field, apart from
                                         // anything that happens to it on its way to the file.
                                         step.Note("field holds " +
                                                   std::to_string(SendMessageA(
                                                       Field(IDC_EDIT), WM_GETTEXTLENGTH, 0, 0)));
                                     }},
                                    {nullptr, Press(VK_RETURN, "\r")},
                                    {NotShowing("Add Tagline"), ClickTagline()}});
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_TRUE(outcome.Noted("field holds " + std::to_string(c.added.size())))
        << ::testing::PrintToString(outcome.notes);
    // The new tagline stands behind the old ones, with its own zero byte, and the count has gone
    // from 2 to 3.
    EXPECT_EQ(DataFile(), DataFileImage(3, "first\0second\0"s + c.added + '\0'));
}

// "CutAtEighty" types 79 y and 3 z, 82 characters: the field takes the first 80, so one z is left.
// The different letters show that the end was cut, not the beginning. Blanks alone count as a text
// and are stored unchanged.
INSTANTIATE_TEST_SUITE_P(Texts, AddTagline,
                         ::testing::Values(AddCase{"Plain", "Hello there", "Hello there"},
                                           AddCase{"BlanksOnly", "   ", "   "},
                                           AddCase{"EightyCharacters", std::string(80, 'x'),
                                                   std::string(80, 'x')},
                                           AddCase{"CutAtEighty", std::string(79, 'y') + "zzz",
                                                   std::string(79, 'y') + "z"}),
                         CaseName());

// In the UTF-8 code page the field takes 80 characters, and the tagline the
// dialog reads back has room for 80 of the longest.
TEST_F(Commands, EightyCharactersOfFourBytesAreAddedWhole)
{
    // The limit is counted in characters. In a single-byte code page these four bytes would be
    // four characters, and the expected text would not fit.
    if (AnsiCodePage() != CodePage::Utf8) GTEST_SKIP() << "needs a UTF-8 locale";
    const std::string emoji = "\xF0\x9F\x98\x80";
    std::string eighty;
    for (int i = 0; i < 80; ++i) eighty += emoji;
    RunOutcome outcome =
        Run(Choose("a") + std::vector<ScriptStep>{
                              {Showing("Add Tagline"),
                               [emoji](RunStep &step) {
                                   // One key more than the limit: the 81st has to be refused, so
                                   // that exactly 80 characters, 320 bytes, reach the file.
                                   for (int i = 0; i < 81; ++i)
                                       step.screen.Key(0xDE, emoji.c_str());  // a key of no letter
                               }},
                              {nullptr, Press(VK_RETURN, "\r")},
                              {NotShowing("Add Tagline"), ClickTagline()}});
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(DataFile(), DataFileImage(3, "first\0second\0"s + eighty + '\0'));
}

TEST_F(Commands, AddingToAFullCollectionWarnsAndKeepsTheDataFile)
{
    // A tagline of no text is just its zero byte, so this many zero bytes make the smallest
    // collection that is full.
    const std::string full = DataFileImage(TaglineCountLimit, std::string(TaglineCountLimit, '\0'));
    run.WriteFile("TAGLINES.TAG", full);
    RunOutcome outcome = Run(
        Choose("a") + std::vector<ScriptStep>{{Showing("Add Tagline"), Type("one too many")},
                                              {nullptr, Press(VK_RETURN, "\r")},
                                              {NotShowing("Add Tagline"), Note("dialog closed")},
                                              {Showing("Jestomat"), Note("warned")},
                                              {nullptr, Press(VK_RETURN, "\r")},
                                              {NotShowing("Jestomat"), ClickTagline()}});
    // The warning comes after the Add dialog has closed, and the text is then lost. Comparing the
    // whole file also shows that no old tagline made room for the new one.
    EXPECT_TRUE(outcome.Noted("warned")) << ::testing::PrintToString(outcome.notes);
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(DataFile(), full);
}

TEST_F(Commands, AnEmptyAddAsksAndReturnsToTheDialogWhateverTheAnswer)
{
    // The second Enter can raise the question again only if Yes led back to the dialog, and the
    // Escape needs it back after No. So the script gets to its end only when both answers do the
    // same.
    RunOutcome outcome = Run(
        Choose("a") + std::vector<ScriptStep>{{Showing("Add Tagline"), Press(VK_RETURN, "\r")},
                                              {Showing("Jestomat"), Note("asked")},
                                              {nullptr, Type("y")},  // Yes
                                              {NotShowing("Jestomat"), Press(VK_RETURN, "\r")},
                                              {Showing("Jestomat"), Type("n")},  // No
                                              {Showing("Add Tagline"), Press(VK_ESCAPE, "\x1b")},
                                              {NotShowing("Add Tagline"), ClickTagline()}});
    EXPECT_TRUE(outcome.Noted("asked"));
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(DataFile(), kTwoTaglines) << "nothing added, nothing written";
}

TEST_F(Commands, AddAndDelayDialogsGoUnderTheWindowAndAboutToTheDesktopsCentre)
{
    // The three rectangles are noted in the order add, delay, about, and the loop below relies on
    // that order: the first two share one rule, the third has its own.
    RunOutcome outcome =
        Run(Choose("a") +
            std::vector<ScriptStep>{{Showing("Add Tagline"), NoteWindowRect("add")},
                                    {nullptr, Press(VK_ESCAPE, "\x1b")}} +
            Choose("c") +
            std::vector<ScriptStep>{{Showing("Change delay"), NoteWindowRect("delay")},
                                    {nullptr, Press(VK_ESCAPE, "\x1b")}} +
            Choose("j") +
            std::vector<ScriptStep>{{Showing("About Jestomat"), NoteWindowRect("about")},
                                    {nullptr, Press(VK_RETURN, "\r")},
                                    {NotShowing("About Jestomat"), ClickTagline()}});
    // Stops the test here if a note is missing, since the loop reads the first three by index.
    ASSERT_EQ(outcome.notes.size(), 4u) << ::testing::PrintToString(outcome.notes);
    // The tagline window is 212, 20 to 812, 70: a dialog w wide goes to
    // 212 + 300 - w / 2, 90; About to ((1024 - w) / 2, (768 - h) / 2).
    for (int i = 0; i < 3; ++i) {
        // Sizes are taken from the note, not expected: only the placement that follows from them
        // is checked. The division rounds down, as for a width of 301, where half is 150.
        int x = 0, y = 0, width = 0, height = 0;
        char what[16];
        // At most 15 characters and a zero go into the 16 bytes of the label. A result of 5 means
        // that the label and all four numbers were read.
        ASSERT_EQ(std::sscanf(outcome.notes[i].c_str(), "%15s %d,%d,%dx%d", what, &x, &y, &width,
                              &height),
                  5);
        if (i < 2) {
            // A dialog 300 wide starts at 212 + 300 - 150 = 362, which puts its middle under the
            // middle of the tagline window.
            EXPECT_EQ(x, 212 + 300 - width / 2) << outcome.notes[i];
            EXPECT_EQ(y, 90) << outcome.notes[i];
        } else {
            // An About box 300 by 200 would stand at 362, 284 on the desktop of 1024 by 768.
            EXPECT_EQ(x, (1024 - width) / 2) << outcome.notes[i];
            EXPECT_EQ(y, (768 - height) / 2) << outcome.notes[i];
        }
    }
}

TEST_F(Commands, NoToTheDeleteQuestionSaysGoodCallAndChangesNothing)
{
    RunOutcome outcome =
        Run(Choose("d") +
            std::vector<ScriptStep>{
                {Showing("Jestomat"), Type("n")},
                {Showing("Whew!"), Press(VK_RETURN, "\r")},
                {NotShowing("Whew!"),
                 [](RunStep &step) {
                     // Noted when the gray bit is clear. For an item that does not exist
                     // GetMenuState returns all bits set, so a missing Delete leaves no note and
                     // fails the test.
                     if (!(GetMenuState(ContextMenu, IDM_DELETE, MF_BYCOMMAND) & MF_GRAYED))
                         step.Note("delete still enabled");
                 }},
                {nullptr, ClickTagline()}});
    EXPECT_TRUE(outcome.Noted("delete still enabled"));
    EXPECT_EQ(DataFile(), kTwoTaglines);
}

TEST_F(Commands, YesDeletesTheTaglineOnDisplayGraysDeleteAndKeepsItOnScreen)
{
    // Either of the two taglines may be on display, so the first step notes which one it is, and
    // the expectations are built from that.
    RunOutcome outcome =
        Run(std::vector<ScriptStep>{
                {nullptr, [](RunStep &step) { step.Note(std::string("shown ") + DisplayText); }}} +
            Choose("d") +
            std::vector<ScriptStep>{{Showing("Jestomat"), Type("y")},
                                    {NotShowing("Jestomat"),
                                     [](RunStep &step) {
                                         if (GetMenuState(ContextMenu, IDM_DELETE, MF_BYCOMMAND) &
                                             MF_GRAYED)
                                             step.Note("delete grayed");
                                         // Read after the deletion: the tagline is gone from the
                                         // collection, but its text has to stay in the window.
                                         step.Note(std::string("still shown ") + DisplayText);
                                     }},
                                    {nullptr, ClickTagline()}});
    ASSERT_EQ(outcome.notes.size(), 4u) << ::testing::PrintToString(outcome.notes);
    // Skips "shown ", which is 6 characters long: "shown first" gives "first".
    const std::string deleted = outcome.notes[0].substr(6);
    EXPECT_EQ(outcome.notes[1], "delete grayed");
    EXPECT_EQ(outcome.notes[2], "still shown " + deleted);
    // The tagline that was not on display is the one that must be left in the file.
    const std::string kept = deleted == "first" ? "second" : "first";
    EXPECT_EQ(DataFile(), DataFileImage(1, kept + '\0'));
}

// A lone tagline cannot be deleted for good: Delete is grayed until another
// is added.
TEST_F(Commands, DeleteIsGrayedWhileTheCollectionHoldsOneTagline)
{
    run.WriteFile("TAGLINES.TAG", DataFileImage(1, "alone\0"s));
    auto noteDelete = [](RunStep &step) {
        step.Note(GetMenuState(ContextMenu, IDM_DELETE, MF_BYCOMMAND) & MF_GRAYED
                      ? "delete grayed"
                      : "delete enabled");
    };
    // The same check runs before and after the addition. The second one has to wait until the Add
    // dialog is gone, because the tagline is added when the dialog is accepted.
    RunOutcome outcome = Run(std::vector<ScriptStep>{{nullptr, noteDelete}} + Choose("a") +
                             std::vector<ScriptStep>{{Showing("Add Tagline"), Type("company")},
                                                     {nullptr, Press(VK_RETURN, "\r")},
                                                     {NotShowing("Add Tagline"), noteDelete},
                                                     {nullptr, ClickTagline()}});
    EXPECT_EQ(outcome.notes,
              (std::vector<std::string>{"delete grayed", "delete enabled", "released"}));
    EXPECT_EQ(DataFile(), DataFileImage(2, "alone\0company\0"s));
}

TEST_F(Commands, ARunStartedWithNoneShowsTheBoxCheckedAndTheFieldDisabledAtFive)
{
    RunOutcome outcome =
        Run(Choose("c") +
            std::vector<ScriptStep>{
                {Showing("Change delay"),
                 [](RunStep &step) {
                     // The profile comes from SetUp and says None, so there is no number to show:
                     // the field falls back on 5. A checked box answers BM_GETCHECK with 1.
                     step.Note("checked " +
                               std::to_string(SendMessageA(Field(IDC_NOEXIT), BM_GETCHECK, 0, 0)));
                     step.Note("field enabled " + std::to_string(IsWindowEnabled(Field(IDC_EDIT))));
                     step.Note("field " + FieldText(IDC_EDIT));
                 }},
                {nullptr, Press(VK_ESCAPE, "\x1b")},
                {NotShowing("Change delay"), ClickTagline()}});
    EXPECT_EQ(outcome.notes,
              (std::vector<std::string>{"checked 1", "field enabled 0", "field 5", "released"}));
}

// One visit to the delay dialog. When toggleBox is set the field is left alone and typed is not
// used; otherwise an empty typed means that the field is cleared. For rejected input profileAfter
// repeats the starting profile.
struct DelayInput {
    const char *name;
    const char *profile;  // at the start
    bool toggleBox;       // click the check box first
    std::string typed;    // replaces the field's text
    bool accepted;
    const char *profileAfter;
};

void PrintTo(const DelayInput &c, std::ostream *os) { *os << c.name; }

class DelayDialog : public Commands, public ::testing::WithParamInterface<DelayInput> {};

TEST_P(DelayDialog, OkAppliesAcceptedInputAndSavesItRejectedInputKeepsTheDialogOpen)
{
    const DelayInput &c = GetParam();
    run.WriteProfile(c.profile);
    std::vector<ScriptStep> steps = Choose("c");
    // Selects the whole text, so that the next key replaces it. Without this, typing 1 would leave
    // the old 5 in the field beside it.
    steps.push_back({Showing("Change delay"),
                     [](RunStep &) { SendMessageA(Field(IDC_EDIT), EM_SETSEL, 0, -1); }});
    if (c.toggleBox) {
        // Tab takes the focus from the field to the check box, and Space then toggles it; the
        // order of the controls in the dialog matters here.
        steps.push_back({nullptr, Press(VK_TAB, "\t")});
        steps.push_back({nullptr, Press(VK_SPACE, " ")});
    } else {
        // Typing an empty text would press no key and leave the old delay in place, so the
        // selection is removed with Delete.
        steps.push_back({nullptr, c.typed.empty() ? Press(VK_DELETE) : Type(c.typed)});
    }
    steps.push_back({nullptr, Press(VK_RETURN, "\r")});
    if (c.accepted) {
        steps.push_back({NotShowing("Change delay"), Note("closed")});
    } else {
        // Rejected input brings up a message box first. It has to be closed before the dialog can
        // be seen again, and Escape then leaves the dialog, since another OK would only repeat the
        // warning.
        steps.push_back({Showing("Jestomat"), Note("warned")});
        steps.push_back({nullptr, Press(VK_RETURN, "\r")});
        steps.push_back({Showing("Change delay"), Note("still open")});
        steps.push_back({nullptr, Press(VK_ESCAPE, "\x1b")});
    }
    steps.push_back({NotShowing("Change delay"), ClickTagline()});
    RunOutcome outcome = Run(steps);
    EXPECT_EQ(outcome.exitStatus, 0);
    if (c.accepted) {
        EXPECT_TRUE(outcome.Noted("closed"));
    } else {
        EXPECT_TRUE(outcome.Noted("warned"));
        EXPECT_TRUE(outcome.Noted("still open"));
    }
    // Compared as a whole file: accepted input must have been saved, and rejected input must not
    // have touched the entry.
    EXPECT_EQ(run.ReadProfile(), c.profileAfter);
}

// The accepted delays run from 1 to 65, and the cases 0 and 66 lie just outside. "7s" counts as 7,
// because the number is read up to the first character that is not a digit. An empty field is
// refused like a zero, and a checked box is saved as None in place of the 9.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DelayDialog,
    ::testing::Values(
        DelayInput{"One", "[Jestomat]\nDelay=5\n", false, "1", true, "[Jestomat]\nDelay=1\n"},
        DelayInput{"SixtyFive", "[Jestomat]\nDelay=5\n", false, "65", true,
                   "[Jestomat]\nDelay=65\n"},
        DelayInput{"SevenWithATail", "[Jestomat]\nDelay=5\n", false, "7s", true,
                   "[Jestomat]\nDelay=7\n"},
        DelayInput{"Zero", "[Jestomat]\nDelay=5\n", false, "0", false, "[Jestomat]\nDelay=5\n"},
        DelayInput{"SixtySix", "[Jestomat]\nDelay=5\n", false, "66", false,
                   "[Jestomat]\nDelay=5\n"},
        DelayInput{"Empty", "[Jestomat]\nDelay=5\n", false, "", false, "[Jestomat]\nDelay=5\n"},
        DelayInput{"CheckingTheBoxSavesNone", "[Jestomat]\nDelay=9\n", true, "", true,
                   "[Jestomat]\nDelay=None\n"}),
    CaseName());

TEST_F(Commands, CancelAfterTogglingTheBoxLeavesTheDelayAsItWas)
{
    run.WriteProfile("[Jestomat]\nDelay=9\n");
    // The box is checked and the dialog then left with Escape. Both places where the change could
    // stick are looked at: the setting in memory, noted after the dialog has closed, and the
    // profile after the run.
    RunOutcome outcome = Run(
        Choose("c") +
        std::vector<ScriptStep>{
            {Showing("Change delay"), Press(VK_TAB, "\t")},
            {nullptr, Press(VK_SPACE, " ")},
            {nullptr, Press(VK_ESCAPE, "\x1b")},
            {NotShowing("Change delay"),
             [](RunStep &step) { step.Note("no auto exit " + std::to_string(Delay.NoAutoExit)); }},
            {nullptr, ClickTagline()}});
    EXPECT_TRUE(outcome.Noted("no auto exit 0")) << ::testing::PrintToString(outcome.notes);
    EXPECT_EQ(run.ReadProfile(), "[Jestomat]\nDelay=9\n");
}

// The field is also too narrow for a sixth digit: only its limit tells.
TEST_F(Commands, TheDelayFieldTakesFiveCharacters)
{
    run.WriteProfile("[Jestomat]\nDelay=5\n");
    RunOutcome outcome = Run(
        Choose("c") + std::vector<ScriptStep>{
                          {Showing("Change delay"),
                           [](RunStep &step) {
                               // The control is asked for its limit directly, because typing a
                               // sixth digit could not tell the limit from the lack of room.
                               step.Note("limit " + std::to_string(SendMessageA(
                                                        Field(IDC_EDIT), EM_GETLIMITTEXT, 0, 0)));
                           }},
                          {nullptr, Press(VK_ESCAPE, "\x1b")},
                          {NotShowing("Change delay"), ClickTagline()}});
    EXPECT_EQ(outcome.notes, (std::vector<std::string>{"limit 5", "released"}));
}

TEST_F(Commands, TheCheckBoxDisablesAndEnablesTheFieldWhileTheDialogIsOpen)
{
    run.WriteProfile("[Jestomat]\nDelay=5\n");
    // Used three times, for the states 1, 0 and 1. The focus stays on the box after the first
    // Space, so the second one needs no Tab before it.
    auto noteField = [](RunStep &step) {
        step.Note("field enabled " + std::to_string(IsWindowEnabled(Field(IDC_EDIT))));
    };
    RunOutcome outcome =
        Run(Choose("c") + std::vector<ScriptStep>{{Showing("Change delay"), noteField},
                                                  {nullptr, Press(VK_TAB, "\t")},
                                                  {nullptr, Press(VK_SPACE, " ")},
                                                  {nullptr, noteField},
                                                  {nullptr, Press(VK_SPACE, " ")},
                                                  {nullptr, noteField},
                                                  {nullptr, Press(VK_ESCAPE, "\x1b")},
                                                  {NotShowing("Change delay"), ClickTagline()}});
    EXPECT_EQ(outcome.notes, (std::vector<std::string>{"field enabled 1", "field enabled 0",
                                                       "field enabled 1", "released"}));
}

// A run that began with "None" has no timer; once the box is cleared, the
// next paint starts one with the delay then in force. The dialog is worked
// in one step, so that no paint comes between the box and OK.
TEST_F(Commands, ClearingTheBoxLetsTheNextPaintStartTheTimerWithTheNewDelay)
{
    RunOutcome outcome =
        Run(Choose("c") + std::vector<ScriptStep>{
                              {Showing("Change delay"),
                               [](RunStep &) {
                                   HWND dialog = GetActiveWindow();
                                   // The box starts out checked, so this click clears it.
                                   // SendMessage returns when the message has been handled: the
                                   // box is clear and the new delay is in the field before OK
                                   // reads them.
                                   SendMessageA(GetDlgItem(dialog, IDC_NOEXIT), BM_CLICK, 0, 0);
                                   SetWindowTextA(GetDlgItem(dialog, IDC_EDIT), "2");
                                   SendMessageA(dialog, WM_COMMAND, IDOK, 0);
                               }},
                              {NotShowing("Change delay"), [](RunStep &step) {
                                   // The time is noted just before the window is invalidated, so
                                   // that the paint which starts the timer is measured from here.
                                   step.Note("painted at " + std::to_string(step.screen.NowMs()));
                                   InvalidateRect(GetActiveWindow(), nullptr, TRUE);
                               }}});
    // No click on the tagline ends this script; the timer has to. Without one the run would not
    // exit by itself.
    ASSERT_TRUE(outcome.exited);
    ASSERT_EQ(outcome.notes.size(), 2u) << ::testing::PrintToString(outcome.notes);
    // "painted at " takes up 11 characters, and the time follows. A delay of 2 seconds has to end
    // the run exactly 2000 ms after it.
    EXPECT_EQ(outcome.endedMs - std::stoll(outcome.notes[0].substr(11)), 2000);
    EXPECT_EQ(run.ReadProfile(), "[Jestomat]\nDelay=2\n");
}

// A dialog that cannot be created counts as cancelled: nothing is added or
// written, and nothing is shown.
TEST_F(Commands, DialogsThatCannotBeCreatedCountAsCancelled)
{
    // Written back, the entry would read "None".
    run.WriteProfile("[Jestomat]\nDelay=none\n");
    // This switch is shared by the whole test program, so it is put back right after the run; left
    // on, it would keep the dialogs of later tests from opening.
    Steer.dialogsFail = true;
    // No step answers a dialog after Choose: each command has to return at once, so that the next
    // one, and finally the click, can follow.
    RunOutcome outcome = Run(Choose("a") + Choose("c") +
                             std::vector<ScriptStep>{{NotShowing("Change delay"), ClickTagline()}});
    Steer = Steering();
    EXPECT_EQ(outcome.exitStatus, 0);
    // A dialog that fails must not be announced by a message box either.
    EXPECT_TRUE(outcome.boxes.empty());
    EXPECT_EQ(DataFile(), kTwoTaglines);
    EXPECT_EQ(run.ReadProfile(), "[Jestomat]\nDelay=none\n");
}

TEST_F(Commands, EscapeAndEnterBothCloseTheAboutBox)
{
    // The box is opened twice, once for each key. The second Choose also shows that the menu works
    // again after the box has been closed.
    RunOutcome outcome =
        Run(Choose("j") +
            std::vector<ScriptStep>{{Showing("About Jestomat"), Press(VK_ESCAPE, "\x1b")},
                                    {NotShowing("About Jestomat"), Note("closed by Esc")}} +
            Choose("j") +
            std::vector<ScriptStep>{{Showing("About Jestomat"), Press(VK_RETURN, "\r")},
                                    {NotShowing("About Jestomat"), Note("closed by Enter")},
                                    {nullptr, ClickTagline()}});
    EXPECT_TRUE(outcome.Noted("closed by Esc"));
    EXPECT_TRUE(outcome.Noted("closed by Enter"));
}

}  // namespace
