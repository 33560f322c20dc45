// Two runs with the same collection open (the login's autostart and one
// started by hand): each loads the data file, changes its own copy, and
// saves at its end, in any order. A save that finds the file changed by the
// other run applies its own changes to the file's collection, so that both
// runs' changes are kept; a run alone saves exactly its own copy.
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tests/store/store_fixture.h"
#include "tests/support/case_name.h"

namespace {

enum class Act { Load, Add, Delete, Save, Damage };

// One step of one run: A or B (Damage needs no run).
struct Step {
    char run;
    Act act;
    std::string text;  // the tagline added or deleted
};

struct TwoRunsCase {
    const char *name;
    std::string start;  // the data file's taglines, each ended by a zero byte
    std::vector<Step> steps;
    std::string end;  // what the data file holds after the last step
};

void PrintTo(const TwoRunsCase &c, std::ostream *out) { *out << c.name; }

class TwoRuns : public StoreTest, public testing::WithParamInterface<TwoRunsCase> {
protected:
    // Makes the tagline `text` the current one, as the window's pick does,
    // and deletes it as the Delete command does.
    static void Delete(TaglineStore &store, const std::string &text)
    {
        for (uint32_t at = 0; at < store.TextSize;
             at += static_cast<uint32_t>(strlen(store.TextArea + at)) + 1) {
            if (text == store.TextArea + at) {
                store.Current = at;
                store.DeleteCurrent();
                return;
            }
        }
        ADD_FAILURE() << "no tagline " << text;
    }

    void Run(TaglineStore &store, const Step &step)
    {
        switch (step.act) {
        case Act::Load:
            ASSERT_EQ(store.LoadDataFile(DataFilePath), 1);
            break;
        case Act::Add:
            ASSERT_EQ(store.AddTagline(step.text.c_str()), 1);
            break;
        case Act::Delete:
            Delete(store, step.text);
            break;
        case Act::Save:
            ASSERT_EQ(store.SaveDataFile(DataFilePath), 1);
            break;
        case Act::Damage:
            folder.Write("TAGLINES.TAG", "JESTOMAT DATA F");
            break;
        }
    }
};

TEST_P(TwoRuns, KeepBothRunsChanges)
{
    const TwoRunsCase &c = GetParam();
    folder.Write("TAGLINES.TAG", DataFileImage(ZeroBytesIn(c.start), c.start));
    {
        TaglineStore a, b;
        for (const Step &step : c.steps) {
            SCOPED_TRACE(std::string(1, step.run) + " " + step.text);
            Run(step.run == 'A' ? a : b, step);
        }
        a.Modified = b.Modified = 0;
    }
    EXPECT_EQ(TempFolder::Read(DataFilePath), DataFileImage(ZeroBytesIn(c.end), c.end));
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"TAGLINES.TAG"});
}

const Step LoadA{'A', Act::Load, ""}, LoadB{'B', Act::Load, ""};
const Step SaveA{'A', Act::Save, ""}, SaveB{'B', Act::Save, ""};
Step Add(char run, const char *text) { return {run, Act::Add, text}; }
Step Delete(char run, const char *text) { return {run, Act::Delete, text}; }

const std::string Three = "one\0two\0three\0"s;

INSTANTIATE_TEST_SUITE_P(
    Orders, TwoRuns,
    testing::Values(
        TwoRunsCase{"BothAddTheLaterSaverLast",
                    Three,
                    {LoadA, LoadB, Add('B', "from B"), SaveB, Add('A', "from A"), SaveA},
                    Three + "from B\0from A\0"s},
        TwoRunsCase{"BothAddTheEarlierLoaderSavesFirst",
                    Three,
                    {LoadA, LoadB, Add('A', "from A"), Add('B', "from B"), SaveA, SaveB},
                    Three + "from A\0from B\0"s},
        TwoRunsCase{"OneDeletesTheOtherAddsDeleterFirst",
                    Three,
                    {LoadA, LoadB, Delete('A', "one"), Add('B', "from B"), SaveA, SaveB},
                    "two\0three\0from B\0"s},
        TwoRunsCase{"OneDeletesTheOtherAddsAdderFirst",
                    Three,
                    {LoadA, LoadB, Delete('A', "one"), Add('B', "from B"), SaveB, SaveA},
                    "two\0three\0from B\0"s},
        TwoRunsCase{"BothDeleteOthers",
                    Three,
                    {LoadA, LoadB, Delete('A', "one"), Delete('B', "three"), SaveB, SaveA},
                    "two\0"s},
        TwoRunsCase{"BothDeleteTheSame",
                    Three,
                    {LoadA, LoadB, Delete('A', "two"), Delete('B', "two"), SaveA, SaveB},
                    "one\0three\0"s},
        TwoRunsCase{"BothAddAndDelete",
                    Three,
                    {LoadA, LoadB, Delete('A', "one"), Add('A', "from A"), Delete('B', "three"),
                     Add('B', "from B"), SaveB, SaveA},
                    "two\0from B\0from A\0"s},
        TwoRunsCase{"ADeletesOneOfTwoLikeTaglines",
                    "same\0x\0same\0"s,
                    {LoadA, LoadB, Delete('A', "same"), Add('B', "from B"), SaveB, SaveA},
                    "x\0same\0from B\0"s},
        TwoRunsCase{"OneRunSavesTwiceAroundTheOther",
                    Three,
                    {LoadA, LoadB, Add('B', "from B"), SaveB, Add('A', "first"), SaveA,
                     Add('A', "second"), SaveA},
                    Three + "from B\0first\0second\0"s},
        TwoRunsCase{"OneAfterTheOther",
                    Three,
                    {LoadA, Add('A', "from A"), SaveA, LoadB, Add('B', "from B"), SaveB},
                    Three + "from A\0from B\0"s},
        TwoRunsCase{"TheLastTaglineDeletedWhileTheOtherAdds",
                    "only\0"s,
                    {LoadA, LoadB, Delete('A', "only"), Add('B', "from B"), SaveB, SaveA},
                    "from B\0"s},
        TwoRunsCase{"AFileDamagedMeanwhileTakesTheRunsCopy",
                    Three,
                    {LoadA, Add('A', "from A"), {' ', Act::Damage, ""}, SaveA},
                    Three + "from A\0"s}),
    CaseName());

// A run that changed nothing of the data file's collection writes its copy
// byte for byte, even where the file was rewritten meanwhile with the same
// collection (a backup put back).
TEST_F(TwoRuns, AFileRewrittenWithTheSameCollectionTakesTheRunsCopy)
{
    const std::string start = "same\0x\0same\0"s;
    folder.Write("TAGLINES.TAG", DataFileImage(3, start));
    TaglineStore store;
    ASSERT_EQ(store.LoadDataFile(DataFilePath), 1);
    store.Current = 7;
    store.DeleteCurrent();
    folder.Write("TAGLINES.TAG", DataFileImage(3, start));
    ASSERT_EQ(store.SaveDataFile(DataFilePath), 1);
    store.Modified = 0;
    EXPECT_EQ(TempFolder::Read(DataFilePath), DataFileImage(2, "same\0x\0"s));
}

}  // namespace
