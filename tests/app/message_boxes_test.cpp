// Every message box the program shows, as it asks for it (text, caption,
// style and owner), in whole runs on the headless display; and the Add
// command's failures, which leave the collection as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/program_state.h"
#include "platform/kernel/fault_injection.h"
#include "res/resource.h"
#include "store/tagline_store.h"
#include "tests/app/program_calls.h"
#include "tests/app/user_script.h"
#include "tests/store/store_fixture.h"
#include "tests/support/case_name.h"

namespace {

using namespace std::string_literals;

// The s suffix keeps the embedded nulls, giving 13 characters: two taglines, each with its
// terminator. A plain literal would end after "first".
const std::string kTwoTaglines = DataFileImage(2, "first\0second\0"s);

// The last field is the title of the owner window, so an expected box can be a constant although
// window handles differ from run to run.
const ShownBox kResourcesError{"Error loading resources.", "Jestomat", MB_ICONERROR, "Jestomat"};
const ShownBox kInputFileError{"Error opening input file.", "Jestomat", MB_ICONERROR, "Jestomat"};
const ShownBox kDeleteQuestion{"Are you sure you want to delete this wonderful tagline?!!!",
                               "Jestomat", MB_ICONQUESTION | MB_YESNO, "Jestomat"};
const ShownBox kGoodCall{"Good call.", "Whew!", MB_OK, "Jestomat"};
// Owned by the dialog, unlike kCantAdd, because the empty text is questioned while the dialog is
// still open.
const ShownBox kEmptyAdd{"You call that a tagline?", "Jestomat", MB_ICONWARNING | MB_YESNO,
                         "Add Tagline"};
const ShownBox kDelayRejected{"The delay must be between\n1 and 65 seconds", "Jestomat",
                              MB_ICONWARNING, "Change delay"};
// Expected both for a full collection and for an add that runs out of memory. The owner is the
// main window, not the Add dialog.
const ShownBox kCantAdd{"Can't add tagline", "Jestomat", MB_ICONWARNING, "Jestomat"};

std::function<void(RunStep &)> Enter() { return Press(VK_RETURN, "\r"); }
std::function<void(RunStep &)> Escape() { return Press(VK_ESCAPE, "\x1b"); }

// Answers the error box of a refused start.
std::vector<ScriptStep> AnswerTheErrorBox() { return {{Showing("Jestomat"), Enter()}}; }

// Answering no brings up a second box under its own caption, which needs its own Enter. The
// closing click waits until that box has gone.
std::vector<ScriptStep> DeleteAnsweredNo()
{
    return Choose("d") + std::vector<ScriptStep>{{Showing("Jestomat"), Type("n")},
                                                 {Showing("Whew!"), Enter()},
                                                 {NotShowing("Whew!"), ClickTagline()}};
}

// Answering yes shows no further box, so the script goes straight from the question to the closing
// click.
std::vector<ScriptStep> DeleteAnsweredYes()
{
    return Choose("d") + std::vector<ScriptStep>{{Showing("Jestomat"), Type("y")},
                                                 {NotShowing("Jestomat"), ClickTagline()}};
}

// Enter with nothing typed raises the yes/no warning. Answering n leads back to the Add dialog,
// which still has to be closed with Escape before the tagline can be clicked.
std::vector<ScriptStep> EmptyAdd()
{
    return Choose("a") + std::vector<ScriptStep>{{Showing("Add Tagline"), Enter()},
                                                 {Showing("Jestomat"), Type("n")},
                                                 {Showing("Add Tagline"), Escape()},
                                                 {NotShowing("Add Tagline"), ClickTagline()}};
}

// Tries 0, just below the lower limit of 1 that the box names. The dialog outlives the rejection,
// so Enter closes the box and Escape then closes the dialog.
std::vector<ScriptStep> DelayOfZero()
{
    return Choose("c") +
           std::vector<ScriptStep>{{Showing("Change delay"),
                                    [](RunStep &) {
                                        // Selects the field's whole text, so that the 0 typed next
                                        // replaces what is there instead of joining it. The active
                                        // window must be the dialog by now, which is why this step
                                        // waits for its title.
                                        SendMessageA(GetDlgItem(GetActiveWindow(), IDC_EDIT),
                                                     EM_SETSEL, 0, -1);
                                    }},
                                   {nullptr, Type("0")},
                                   {nullptr, Enter()},
                                   {Showing("Jestomat"), Enter()},
                                   {Showing("Change delay"), Escape()},
                                   {NotShowing("Change delay"), ClickTagline()}};
}

// Types an acceptable tagline and expects the warning after Enter, so a full collection is refused
// once the dialog has been filled in, not before it opens.
std::vector<ScriptStep> AddOneMore()
{
    return Choose("a") + std::vector<ScriptStep>{{Showing("Add Tagline"), Type("one more")},
                                                 {nullptr, Enter()},
                                                 {Showing("Jestomat"), Enter()},
                                                 {NotShowing("Jestomat"), ClickTagline()}};
}

struct BoxCase {
    const char *name;
    bool withResources;
    // Copied into the global Steer before the run. Empty braces give the same default value that
    // TearDown restores.
    Steering steer;
    std::string dataFile;  // empty: none
    const char *profile;
    // A function instead of finished steps, so the script is built when its test runs.
    std::function<std::vector<ScriptStep>()> script;
    // Compared as a whole list, so a missing box, an extra one or a changed order fails the case.
    std::vector<ShownBox> boxes;
};

void PrintTo(const BoxCase &c, std::ostream *os) { *os << c.name; }

class MessageBoxes : public ::testing::TestWithParam<BoxCase> {
protected:
    // Steer is global and would otherwise carry one case's settings into the next. TearDown also
    // runs after a failed ASSERT, which leaves the test body early.
    void TearDown() override { Steer = Steering(); }
    TaglineRun run;
};

TEST_P(MessageBoxes, ShowTheirTextCaptionStyleAndOwner)
{
    const BoxCase &c = GetParam();
    // Without this call the folder has no data file, which is what the MissingDataFile case relies
    // on.
    if (!c.dataFile.empty()) run.WriteFile("TAGLINES.TAG", c.dataFile);
    run.WriteProfile(c.profile);
    // Has to come before Run, because the wrapped calls look at Steer while the program is
    // running.
    Steer = c.steer;
    RunOutcome outcome = run.Run("", Scripted(c.script()), c.withResources);
    // The exit status and the boxes are worth comparing only when the program ended by itself, so
    // the test stops here otherwise.
    ASSERT_TRUE(outcome.exited);
    // Status 0 is expected of the refused starts too; the error box is what tells them from a
    // normal run.
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.boxes, c.boxes);
}

// With "None" the scripted user takes its time; the Delay dialog's field
// takes input only without it.
const char kNone[] = "[Jestomat]\nDelay=None\n";
const char kFive[] = "[Jestomat]\nDelay=5\n";

// Each null byte is an empty tagline consisting of just its terminator, so the count reaches its
// limit with one byte of text per tagline.
const std::string kFullCollection =
    DataFileImage(TaglineCountLimit, std::string(TaglineCountLimit, '\0'));

INSTANTIATE_TEST_SUITE_P(
    Runs, MessageBoxes,
    ::testing::Values(
        BoxCase{"MissingResources",
                false,
                {},
                kTwoTaglines,
                kNone,
                AnswerTheErrorBox,
                {kResourcesError}},
        BoxCase{"MenuWithoutSubmenu",
                true,
                {true, false},
                kTwoTaglines,
                kNone,
                AnswerTheErrorBox,
                {kResourcesError}},
        BoxCase{"MissingDataFile", true, {}, "", kNone, AnswerTheErrorBox, {kInputFileError}},
        BoxCase{"DeleteAnsweredNo",
                true,
                {},
                kTwoTaglines,
                kNone,
                DeleteAnsweredNo,
                {kDeleteQuestion, kGoodCall}},
        BoxCase{"DeleteAnsweredYes",
                true,
                {},
                kTwoTaglines,
                kNone,
                DeleteAnsweredYes,
                {kDeleteQuestion}},
        BoxCase{"EmptyAdd", true, {}, kTwoTaglines, kNone, EmptyAdd, {kEmptyAdd}},
        BoxCase{"DelayOutOfRange", true, {}, kTwoTaglines, kFive, DelayOfZero, {kDelayRejected}},
        BoxCase{"AddToAFullCollection", true, {}, kFullCollection, kNone, AddOneMore, {kCantAdd}}),
    CaseName());

// The collection when the warning shows.
std::function<void(RunStep &)> NoteTheCollection()
{
    return [](RunStep &step) {
        // Reads the collection when the step runs, while the warning is still waiting for its
        // answer. With two taglines and no change the note is "count 2 modified 0".
        step.Note("count " + std::to_string(Taglines.Count) + " modified " +
                  std::to_string(Taglines.Modified));
    };
}

// The Add command fails when AddTagline does, and before its dialog when it
// has no room for the result.
struct AddFailure {
    const char *name;
    std::function<std::vector<ScriptStep>()> script;
    // Expected in this order. The scripts here do not note "released" themselves; it has to follow
    // the notes they make.
    std::vector<std::string> notes;
};

void PrintTo(const AddFailure &c, std::ostream *os) { *os << c.name; }

// Lets the dialog succeed and makes the storing of its text fail. The failure is set up in the
// same step as the Enter that submits the text, so that reallocations made while typing are not
// counted.
std::vector<ScriptStep> AddTaglineFails()
{
    return Choose("a") + std::vector<ScriptStep>{{Showing("Add Tagline"), Type("one more")},
                                                 {nullptr,
                                                  [](RunStep &step) {
                                                      // Growing the text area is the add's one
                                                      // reallocation.
                                                      fault::FailNth(fault::Call::GlobalReAlloc, 1);
                                                      // Enter() only returns an action; the second call
                                                      // carries it out within this step.
                                                      Enter()(step);
                                                  }},
                                                 {Showing("Jestomat"), NoteTheCollection()},
                                                 {nullptr, Enter()},
                                                 {NotShowing("Jestomat"), ClickTagline()}};
}

// Fails the command before it can open its dialog, so nothing is typed and the first thing to
// answer is the warning.
std::vector<ScriptStep> NoRoomForTheResult()
{
    return {{nullptr,
             [](RunStep &) {
                 // The command's first allocation is its result buffer.
                 fault::FailNth(fault::Call::Malloc, 1);
                 // Sent straight to the window instead of through the menu, so that the allocation
                 // made to fail is the command's own and not one on the way to it.
                 SendMessageA(GetActiveWindow(), WM_COMMAND, IDM_ADD, 0);
             }},
            {Showing("Jestomat"),
             [](RunStep &step) {
                 // The note is made only if no Add dialog is on the screen. Had one opened, the
                 // note would be absent and the comparison of notes would fail.
                 if (step.screen.Titled("Add Tagline") == 0) step.Note("no dialog");
                 NoteTheCollection()(step);
             }},
            {nullptr, Enter()},
            {NotShowing("Jestomat"), ClickTagline()}};
}

// Needs no TearDown like that of MessageBoxes, since these cases leave Steer alone and cause their
// failures through fault injection.
class FailedAdd : public ::testing::TestWithParam<AddFailure> {
protected:
    TaglineRun run;
};

TEST_P(FailedAdd, WarnsAndLeavesTheCollectionAndTheDataFileAsTheyWere)
{
    run.WriteFile("TAGLINES.TAG", kTwoTaglines);
    run.WriteProfile(kNone);
    RunOutcome outcome = run.Run("", Scripted(GetParam().script()));
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.boxes, std::vector<ShownBox>{kCantAdd});
    EXPECT_EQ(outcome.notes, GetParam().notes);
    // Read after the program has ended, so a write on the way out would show as well. The
    // comparison covers the whole file, embedded nulls included.
    EXPECT_EQ(TempFolder::Read(run.DataFilePath()), kTwoTaglines);
}

INSTANTIATE_TEST_SUITE_P(Roads, FailedAdd,
                         ::testing::Values(AddFailure{"AddTaglineFails",
                                                      AddTaglineFails,
                                                      {"count 2 modified 0", "released"}},
                                           AddFailure{
                                               "NoRoomForTheResult",
                                               NoRoomForTheResult,
                                               {"no dialog", "count 2 modified 0", "released"}}),
                         CaseName());

}  // namespace
