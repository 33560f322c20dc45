// Whole runs that the end of the session ends: a signal of the end or a lost
// display after the collection was changed. The change is in the data file,
// and the run ends with 0 like any other.
#include <gtest/gtest.h>

#include <signal.h>

#include <ostream>
#include <string>

#include "platform/display/session_end.h"
#include "store/tagline_store.h"
#include "tests/app/tagline_run.h"
#include "tests/store/store_fixture.h"
#include "tests/support/case_name.h"

namespace {

using namespace std::string_literals;

constexpr int kDisplayLost = 0;  // in place of a signal

struct SessionEndCase {
    const char *name;
    int signal;        // or kDisplayLost
    bool deleteShown;  // else a tagline is added
};

void PrintTo(const SessionEndCase &c, std::ostream *out) { *out << c.name; }

class SessionEnds : public ::testing::TestWithParam<SessionEndCase> {
protected:
    TaglineRun run;
};

TEST_P(SessionEnds, SaveTheChangedCollectionAndEndTheRunWithZero)
{
    const SessionEndCase c = GetParam();
    run.WriteFile("TAGLINES.TAG", DataFileImage(1, "only one\0"s));
    run.WriteProfile("[Jestomat]\nDelay=None\n");
    RunOutcome outcome = run.Run("", [c](RunStep &step) {
        if (step.number != 0) return;
        // What the Add and Delete commands do to the collection.
        if (c.deleteShown) {
            Taglines.DeleteCurrent();
            Taglines.AddTagline("instead");
        } else {
            Taglines.AddTagline("added");
        }
        if (c.signal == kDisplayLost) {
            step.screen.EndSession();
        } else {
            display::WatchSessionEndSignals();
            raise(c.signal);
        }
    });
    ASSERT_TRUE(outcome.exited) << "ended by the signal";
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_TRUE(outcome.windowStillShown) << "the session ended before any teardown";
    EXPECT_EQ(TempFolder::Read(run.DataFilePath()), c.deleteShown
                                                        ? DataFileImage(1, "instead\0"s)
                                                        : DataFileImage(2, "only one\0added\0"s));
}

INSTANTIATE_TEST_SUITE_P(Ends, SessionEnds,
                         ::testing::Values(SessionEndCase{"Terminate", SIGTERM, false},
                                           SessionEndCase{"HangUp", SIGHUP, false},
                                           SessionEndCase{"Interrupt", SIGINT, true},
                                           SessionEndCase{"LostDisplay", kDisplayLost, true}),
                         CaseName());

}  // namespace
