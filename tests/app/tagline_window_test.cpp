// Whole runs of the program on a headless display: placement, the timer from
// the first paint, dismissal, the context menu's effect on the timer, import
// mode, refused starts, and the teardown that runs once.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/program_state.h"
#include "res/resource.h"
#include "store/tagline_store.h"
#include "tests/store/store_fixture.h"
#include "tests/app/tagline_run.h"
#include "tests/app/user_script.h"
#include "tests/support/case_name.h"

namespace {

using namespace std::string_literals;

// With the offsets added the point is 313, 31, well inside a window of 600x50 placed at 212, 20.
constexpr int kClientX = RunStep::kClientLeft + 100;
constexpr int kClientY = RunStep::kClientTop + 10;

// The s suffix keeps the zero bytes inside the text. Converted from a plain literal, the string
// would end after "one".
const std::string kThreeTaglines = DataFileImage(3, "one\0two\0three\0"s);

// A user who does nothing at all.
void Idle(RunStep &) {}

// The test framework builds a new fixture for each test, so a profile or screen set through one
// run object does not carry over to another test.
class TaglineWindow : public ::testing::Test {
protected:
    TaglineRun run;
};

TEST_F(TaglineWindow, ShowsTopMostAndFocusedCentredTwentyPixelsBelowTheTop)
{
    run.WriteFile("TAGLINES.TAG", kThreeTaglines);
    // The lambda runs in the child, where a failed expectation would not reach the parent's test
    // result. It therefore writes down what it sees as notes, and the parent checks them after the
    // run.
    RunOutcome outcome = run.Run("", [](RunStep &step) {
        if (step.number != 0) return;
        display::NativeWindow window = step.screen.Titled("Jestomat");
        const auto *state = step.screen.Find(window);
        step.Note("at " + std::to_string(state->x) + "," + std::to_string(state->y) + " size " +
                  std::to_string(state->width) + "x" + std::to_string(state->height));
        if (state->topmost) step.Note("top-most");
        char style[32];
        // The style has its top bit set and GetWindowLongA returns a signed value. Going through
        // uint32_t first keeps a 64-bit unsigned long from printing it as 0xffffffff90880000.
        std::snprintf(style, sizeof style, "style 0x%lx",
                      static_cast<unsigned long>(
                          static_cast<uint32_t>(GetWindowLongA(GetActiveWindow(), GWL_STYLE))));
        step.Note(style);
        if (step.screen.Focused() == window) step.Note("focused");
    });
    // On a screen 1024 wide, a window of 600 leaves 424, half of which is the 212 on its left.
    EXPECT_TRUE(outcome.Noted("at 212,20 size 600x50")) << ::testing::PrintToString(outcome.notes);
    EXPECT_TRUE(outcome.Noted("top-most"));
    EXPECT_TRUE(outcome.Noted("focused"));
    // A popup with a border and a system menu, shown.
    EXPECT_TRUE(outcome.Noted("style 0x90880000")) << ::testing::PrintToString(outcome.notes);
}

TEST_F(TaglineWindow, RegistersItsClassWithItsStylesIconAndArrowCursor)
{
    run.WriteFile("TAGLINES.TAG", kThreeTaglines);
    // Nobody closes this window, so the run lasts until the automatic exit. The clock is virtual,
    // so the test need not sit through the delay.
    RunOutcome outcome = run.Run("", Idle);
    EXPECT_EQ(outcome.windowClass,
              "Jestomat, style 3, icon Jestomat of the program, cursor arrow, "
              "background light grey, extra 0 0, no menu");
}

// One starting profile, with the delay and the profile text it must lead to. A value that is no
// number counts as 5 seconds and is replaced in the file, just as a missing profile is created
// with 5.
struct DelayCase {
    const char *name;
    const char *profile;  // empty: no profile at all
    int64_t closesAfterMs;
    const char *profileAfter;
};

void PrintTo(const DelayCase &c, std::ostream *os) { *os << c.name; }

class AutoExit : public TaglineWindow, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(AutoExit, ClosesTheDelayAfterTheFirstPaint)
{
    const DelayCase &c = GetParam();
    run.WriteFile("TAGLINES.TAG", kThreeTaglines);
    // An empty string leaves the file out altogether, which is a different start from a profile
    // that exists but is empty.
    if (*c.profile != '\0') run.WriteProfile(c.profile);
    RunOutcome outcome = run.Run("", Idle);
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitStatus, 0);
    // A window never painted leaves -1 here, and the subtraction below would then give a number
    // that means nothing.
    ASSERT_GE(outcome.firstPaintMs, 0);
    // Exact equality is possible because both times come from the virtual clock. With Delay=7 the
    // difference must be 7000, however long the machine takes.
    EXPECT_EQ(outcome.endedMs - outcome.firstPaintMs, c.closesAfterMs);
    // The teardown ends the loop; it does not destroy the window.
    EXPECT_TRUE(outcome.windowStillShown);
    EXPECT_EQ(run.ReadProfile(), c.profileAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Delays, AutoExit,
    ::testing::Values(
        DelayCase{"NoProfile", "", 5000, "[Jestomat]\nDelay=5\n"},
        DelayCase{"Seven", "[Jestomat]\nDelay=7\n", 7000, "[Jestomat]\nDelay=7\n"},
        DelayCase{"SixtyFive", "[Jestomat]\nDelay=65\n", 65000, "[Jestomat]\nDelay=65\n"},
        DelayCase{"NotANumber", "[Jestomat]\nDelay=abc\n", 5000, "[Jestomat]\nDelay=5\n"}),
    CaseName());

// The text is what the key types, and it is empty for keys that type nothing. Enter, Escape,
// Backspace and Tab type control characters, so they count as typed characters and close the
// window too.
struct KeyCase {
    const char *name;
    unsigned virtualKey;
    const char *text;
    bool closes;
};

void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class KeyDismissal : public TaglineWindow, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyDismissal, ATypedCharacterClosesTheWindowOtherKeysDoNot)
{
    const KeyCase &c = GetParam();
    run.WriteFile("TAGLINES.TAG", kThreeTaglines);
    RunOutcome outcome = run.Run("", [&](RunStep &step) {
        if (step.number == 0) step.screen.Key(c.virtualKey, c.text);
        // A second wait comes only if the key left the window open. The click then ends the run,
        // so that it does not last until the timer.
        if (step.number == 1) {
            step.Note("still open");
            step.screen.Click(kClientX, kClientY);
        }
    });
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.Noted("still open"), !c.closes);
    // Without this check a key that did nothing could pass as one that closed the window, since
    // the timer ends the run with the same exit status.
    EXPECT_LT(outcome.endedMs - outcome.firstPaintMs, 5000) << "the timer closed it";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDismissal,
    ::testing::Values(KeyCase{"Letter", 'A', "a", true}, KeyCase{"Digit", '7', "7", true},
                      KeyCase{"Space", VK_SPACE, " ", true},
                      KeyCase{"Enter", VK_RETURN, "\r", true},
                      KeyCase{"Escape", VK_ESCAPE, "\x1b", true},
                      KeyCase{"Backspace", VK_BACK, "\b", true}, KeyCase{"Tab", VK_TAB, "\t", true},
                      KeyCase{"Arrow", VK_LEFT, "", false}, KeyCase{"F1", VK_F1, "", false},
                      KeyCase{"Shift", VK_SHIFT, "", false}),
    CaseName());

TEST_F(TaglineWindow, ALeftClickClosesOnTheButtonsRelease)
{
    run.WriteFile("TAGLINES.TAG", kThreeTaglines);
    RunOutcome outcome = run.Run("", [](RunStep &step) {
        // Press and release are sent at separate waits, so the program has handled the press
        // before the note is made. Had the press closed the window, there would be no second wait
        // and no note.
        if (step.number == 0) step.screen.PressButton(kClientX, kClientY, 1);
        if (step.number == 1) {
            step.Note("open while pressed");
            step.screen.ReleaseButton(kClientX, kClientY, 1);
        }
    });
    EXPECT_TRUE(outcome.Noted("open while pressed"));
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_LT(outcome.endedMs - outcome.firstPaintMs, 5000);
}

// Goes by the native window's kind and not its Win32 style. The tagline window has a popup style
// as well, yet must not count as a menu.
bool MenuIsOpen(const RunScreen &screen)
{
    for (const auto *state : screen.Stack()) {
        if (state->kind == display::WindowKind::Popup) return true;
    }
    return false;
}

TEST_F(TaglineWindow, ARightClickOpensTheMenuOnTheButtonsRelease)
{
    run.WriteFile("TAGLINES.TAG", kThreeTaglines);
    // Each step relies on the one before: press, release, Escape to close the menu, then a left
    // click to end the run. The whole list of notes is compared, so an extra note or another order
    // fails too.
    RunOutcome outcome = run.Run("", [](RunStep &step) {
        if (step.number == 0) step.screen.PressButton(kClientX, kClientY, 3);
        if (step.number == 1) {
            step.Note(MenuIsOpen(step.screen) ? "menu open while pressed"
                                              : "no menu while pressed");
            step.screen.ReleaseButton(kClientX, kClientY, 3);
        }
        if (step.number == 2) {
            step.Note(MenuIsOpen(step.screen) ? "menu open on release" : "no menu on release");
            step.screen.Key(VK_ESCAPE, "\x1b");
        }
        if (step.number == 3) step.screen.Click(kClientX, kClientY);
    });
    EXPECT_EQ(outcome.notes, (std::vector<std::string>{"no menu while pressed",
                                                       "menu open on release", "released"}));
}

TEST_F(TaglineWindow, ARightClickEndsAutomaticExitForTheRestOfTheRun)
{
    run.WriteFile("TAGLINES.TAG", kThreeTaglines);
    // The flags are changed in the child's copy of memory; here in the parent they stay false, so
    // they are of no use to the expectations below.
    bool rightClicked = false, menuSeen = false;
    RunOutcome outcome = run.Run("", [&](RunStep &step) {
        // Goes by what is on the screen instead of by step numbers, so it does not matter how many
        // waits the menu takes to open or close. Until the menu has been seen, waits without one
        // are passed over.
        if (!rightClicked) {
            step.screen.Click(kClientX, kClientY, 3);
            rightClicked = true;
        } else if (MenuIsOpen(step.screen)) {
            menuSeen = true;
            step.Note("menu open");
            step.screen.Key(VK_ESCAPE, "\x1b");
        } else if (menuSeen) {
            // With the menu closed again the program waits without end: no
            // timer is left to close the window.
            if (step.screen.lastWaitTimeoutMs < 0) step.Note("no timer");
            step.screen.Click(kClientX, kClientY);
        }
    });
    EXPECT_TRUE(outcome.Noted("menu open"));
    EXPECT_TRUE(outcome.Noted("no timer"));
    EXPECT_EQ(outcome.exitStatus, 0);
}

TEST_F(TaglineWindow, SeveralDestroyRequestsTearDownOnce)
{
    run.WriteFile("TAGLINES.TAG", kThreeTaglines);
    RunOutcome outcome = run.Run("", [](RunStep &step) {
        if (step.number != 0) return;
        HWND window = GetActiveWindow();
        // The posted message, the click and the key are all given during one wait, before the
        // program's loop can act on the first of them. The later ones must do no harm once the
        // teardown has begun.
        PostMessageA(window, WM_DESTROY, 0, 0);
        step.screen.Click(kClientX, kClientY);
        step.screen.Key('A', "a");
    });
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_TRUE(outcome.Noted("released")) << ::testing::PrintToString(outcome.notes);
}

// The word is joined straight to the file name, so it brings its own leading space.
struct ImportCase {
    const char *name;
    const char *word;  // after the file name
    bool writesDataFile;
};

void PrintTo(const ImportCase &c, std::ostream *os) { *os << c.name; }

class ImportMode : public TaglineWindow, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportMode, GraysAddAndDeleteAndWritesTheDataFileOnlyWithCreate)
{
    // The two lines end differently on purpose: both endings must be stripped, giving "Hi" and
    // "Yo" in the data file. No data file is written beforehand, so one found after the run was
    // made by the run.
    const std::string list = run.WriteFile("list.txt", "Hi\r\nYo\n");
    RunOutcome outcome = run.Run(list + GetParam().word, [](RunStep &step) {
        if (step.number != 0) return;
        // Four items are asked about and two are expected in the notes, so graying the delay or
        // about item as well would fail the test.
        for (UINT item : {IDM_ADD, IDM_DELETE, IDM_DELAY, IDM_ABOUT}) {
            if (GetMenuState(ContextMenu, item, MF_BYCOMMAND) & MF_GRAYED)
                step.Note("grayed " + std::to_string(item));
        }
        step.screen.Click(kClientX, kClientY);
    });
    EXPECT_EQ(outcome.notes, (std::vector<std::string>{"grayed 1124", "grayed 1125", "released"}));
    EXPECT_EQ(outcome.exitStatus, 0);
    if (GetParam().writesDataFile) {
        EXPECT_EQ(TempFolder::Read(run.DataFilePath()), DataFileImage(2, "Hi\0Yo\0"s));
    } else {
        EXPECT_FALSE(std::filesystem::exists(run.DataFilePath()));
    }
}

// The word is matched whole and without regard to case: " create" writes the file, while "
// CREATED" must not be taken for CREATE with a letter to spare.
INSTANTIATE_TEST_SUITE_P(Words, ImportMode,
                         ::testing::Values(ImportCase{"FileAlone", "", false},
                                           ImportCase{"Create", " CREATE", true},
                                           ImportCase{"CreateInLowerCase", " create", true},
                                           ImportCase{"LongerWord", " CREATED", false}),
                         CaseName());

// A list of more lines than a data file may hold is shown whole with CREATE,
// and then not written: the run says so as it ends, in a warning owned by
// the tagline window. A list at the limit is written without a word.
struct LongListCase {
    const char *name;
    uint32_t lines;
    bool written;
};

void PrintTo(const LongListCase &c, std::ostream *os) { *os << c.name; }

class LongListWithCreate : public TaglineWindow,
                           public ::testing::WithParamInterface<LongListCase> {};

TEST_P(LongListWithCreate, IsShownAndWrittenOnlyWithinTheLimitAndOtherwiseWarns)
{
    const LongListCase &c = GetParam();
    // A collection is in place from the start, so the test can tell a list that replaced it from
    // one that left it alone.
    run.WriteFile("TAGLINES.TAG", kThreeTaglines);
    std::string lines, taglines;
    // Builds the text list and the bytes expected in the data file side by side. Two lines would
    // give "line\nline\n" and "line\0line\0".
    for (uint32_t i = 0; i < c.lines; ++i) {
        lines += "line\n";
        taglines += "line"s + '\0';
    }
    const std::string list = run.WriteFile("list.txt", lines);
    // The click ends the showing, and Enter answers the warning if one comes. When the list is
    // written no box appears, so the second step never gets its turn and the run ends without it.
    RunOutcome outcome = run.Run(
        list + " CREATE",
        Scripted({{nullptr, ClickTagline()}, {Showing("Jestomat"), Press(VK_RETURN, "\r")}}));
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_GE(outcome.firstPaintMs, 0) << "the list was not shown";
    if (c.written) {
        EXPECT_EQ(outcome.boxes, std::vector<ShownBox>{});
        EXPECT_EQ(TempFolder::Read(run.DataFilePath()), DataFileImage(c.lines, taglines));
    } else {
        const ShownBox warning{
            "The list has more than 10000 lines, so the collection was left as it was.", "Jestomat",
            MB_ICONWARNING, "Jestomat"};
        EXPECT_EQ(outcome.boxes, std::vector<ShownBox>{warning});
        EXPECT_EQ(TempFolder::Read(run.DataFilePath()), kThreeTaglines);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongListWithCreate,
                         ::testing::Values(LongListCase{"AtTheLimit", TaglineCountLimit, true},
                                           LongListCase{"OneLineOver", TaglineCountLimit + 1,
                                                        false}),
                         CaseName());

// Which error box a refused start shows, told by what creation had loaded
// when it showed it: the resources, or the resources but no collection.
std::string ErrorBoxShown(RunStep &step)
{
    // The error boxes and the tagline window share a title, so the width of 600 is what rules out
    // the tagline window.
    display::NativeWindow box = step.screen.Titled("Jestomat");
    const auto *state = step.screen.Find(box);
    if (state == nullptr || state->width == 600) return "no box";
    // Looks at the program's own state while the box is open. With neither menu nor bitmap,
    // loading stopped at the resources; with the menu but no text area, it stopped at the
    // collection.
    if (TagMenu == nullptr && TitleBitmap == nullptr) return "resources box";
    if (TagMenu != nullptr && Taglines.TextArea == nullptr) return "input file box";
    return "unexpected box";
}

struct RefusedStart {
    const char *name;
    bool withResources;
    std::string dataFile;     // empty: none
    const char *commandTail;  // "%s" stands for the run's folder
    const char *box;
};

void PrintTo(const RefusedStart &c, std::ostream *os) { *os << c.name; }

class RefusedStarts : public TaglineWindow, public ::testing::WithParamInterface<RefusedStart> {};

TEST_P(RefusedStarts, ShowTheirErrorBoxRepairTheProfileAndEndWithZero)
{
    const RefusedStart &c = GetParam();
    if (!c.dataFile.empty()) run.WriteFile("TAGLINES.TAG", c.dataFile);
    // The delay is invalid on purpose, so that the repaired profile shows that a start which is
    // refused still puts it right.
    run.WriteProfile("[Jestomat]\nDelay=Nonesuch\n");
    std::string tail = c.commandTail;
    // The run's folder is known only once the fixture exists, so the table holds a mark for it.
    // "%s/missing.txt CREATE" becomes the folder's path followed by "/missing.txt CREATE".
    if (size_t at = tail.find("%s"); at != std::string::npos)
        tail.replace(at, 2, std::filesystem::path(run.DataFilePath()).parent_path().string());

    RunOutcome outcome = run.Run(
        tail,
        [](RunStep &step) {
            // A note is made at each wait, so the exact list expected below also demands that the
            // box is answered by a single Enter.
            step.Note(ErrorBoxShown(step));
            if (step.screen.Titled("Jestomat") != 0 && step.screen.Focused() != 0)
                step.screen.Key(VK_RETURN, "\r");
        },
        c.withResources);

    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.notes, (std::vector<std::string>{c.box, "released"}));
    // The time stays at -1 unless a window with the title and a width of 600 is painted, so an
    // error box does not count.
    EXPECT_LT(outcome.firstPaintMs, 0) << "the window showed";
    EXPECT_EQ(run.ReadProfile(), "[Jestomat]\nDelay=5\n");
    // A refused start must leave the collection byte for byte as it was, and must not create one
    // where there was none.
    if (!c.dataFile.empty())
        EXPECT_EQ(TempFolder::Read(run.DataFilePath()), c.dataFile);
    else
        EXPECT_FALSE(std::filesystem::exists(run.DataFilePath()));
}

// The damaged file announces two taglines but holds one. The last case has a good data file, which
// must survive although CREATE was given, because the list to import does not exist.
INSTANTIATE_TEST_SUITE_P(
    Starts, RefusedStarts,
    ::testing::Values(RefusedStart{"MissingResources", false, kThreeTaglines, "", "resources box"},
                      RefusedStart{"MissingDataFile", true, "", "", "input file box"},
                      RefusedStart{"DamagedDataFileStaysAsItWas", true, DataFileImage(2, "one\0"s),
                                   "", "input file box"},
                      RefusedStart{"UnreadableTextFileWithCreate", true, kThreeTaglines,
                                   "%s/missing.txt CREATE", "input file box"}),
    CaseName());

}  // namespace
