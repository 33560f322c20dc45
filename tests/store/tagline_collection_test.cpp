/*
 * Checks picking, deleting and adding on a store held in memory. The tests fill the store's block
 * directly with FillStore, set Current by hand to a tagline's byte offset where one is needed, run
 * the operation and compare text, count, current tagline and modified flag. Picks and deletions
 * are driven by tables of cases, the rest by single tests. A test that leaves the store modified
 * clears the flag before the store goes out of scope, because the teardown would otherwise save
 * it.
 */
#include <cstdlib>
#include <string>

#include "store/tagline_random.h"
#include "tests/store/store_fixture.h"
#include "tests/support/case_name.h"

namespace {

constexpr uint32_t None = TaglineStore::NoCurrentTagline;

TEST(TaglineStoreConstruction, GivesTheEmptyStore)
{
    TaglineStore store;
    EXPECT_EQ(store.TextArea, nullptr);
    EXPECT_EQ(store.TextSize, 0u);
    EXPECT_EQ(store.Count, 0u);
    // None has to differ from 0, which is the offset of the first tagline.
    EXPECT_EQ(store.Current, None);
    EXPECT_EQ(store.Modified, 0);
}

struct PickCase {
    const char *name;
    std::string text;
    // Fixes the draw, whose remainder by the number of taglines selects one. Seed 0 draws 38; with
    // five taglines the remainder is 3, so the fourth, "dd" at offset 9, is shown.
    uint32_t seed;
    std::string shown;
    uint32_t current;
};

// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const PickCase &c, std::ostream *os) { *os << c.name; }

class PickSeeded : public StoreTest, public testing::WithParamInterface<PickCase> {};

TEST_P(PickSeeded, CopiesTheDrawnTaglineAndMakesItCurrent)
{
    const PickCase &pick = GetParam();
    TaglineStore store;
    FillStore(store, pick.text);

    char *shown = nullptr;
    store.PickSeeded(&shown, pick.seed);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::string(shown), pick.shown);
    EXPECT_EQ(store.Current, pick.current);
    // The copy is the caller's, apart from the collection.
    EXPECT_NE(shown, store.TextArea + store.Current);
    // The copy comes from malloc, not from the global memory that holds the collection, so free
    // releases it.
    free(shown);

    EXPECT_EQ(TextOf(store), pick.text);
    EXPECT_EQ(store.Count, ZeroBytesIn(pick.text));
    EXPECT_EQ(store.Modified, 0);
}

// Seeds 0, 1, 5 and 1000000000 draw 38, 41, 54 and 18686.
INSTANTIATE_TEST_SUITE_P(
    Collections, PickSeeded,
    testing::Values(PickCase{"OnlyTaglineForSeedZero", "only\0"s, 0, "only", 0},
                    PickCase{"OnlyTaglineForSeedOne", "only\0"s, 1, "only", 0},
                    PickCase{"OnlyTaglineForSeedOneBillion", "only\0"s, 1000000000, "only", 0},
                    PickCase{"SecondOfFive", FiveTaglines, 1000000000, "bb", 2},
                    PickCase{"FourthOfFive", FiveTaglines, 0, "dd", 9},
                    PickCase{"LastOfFive", FiveTaglines, 5, "e", 12},
                    PickCase{"EmptyTagline", "x\0\0"s, 1, "", 2},
                    PickCase{"LineEndsInsideATagline", "a\r\nb\0c\0"s, 0, "a\r\nb", 0}),
    CaseName());

TEST_F(StoreTest, PickRandomSeedsWithTheCalendarTime)
{
    TaglineStore store;
    FillStore(store, FiveTaglines);

    // The seed used inside the pick cannot be seen, so the clock is read on both sides of it and
    // either value may explain the result.
    const uint32_t before = CalendarTimeSeed();
    char *shown = nullptr;
    store.PickRandom(&shown);
    const uint32_t after = CalendarTimeSeed();
    ASSERT_NE(shown, nullptr);

    // The second may have turned during the pick.
    bool matched = false;
    for (uint32_t seed : {before, after}) {
        TaglineStore twin;
        FillStore(twin, FiveTaglines);
        char *expected = nullptr;
        twin.PickSeeded(&expected, seed);
        // Text and offset must both agree with a store of the same content picked with a known
        // seed.
        matched = matched || (std::string(expected) == shown && twin.Current == store.Current);
        free(expected);
    }
    EXPECT_TRUE(matched) << shown;
    free(shown);
}

struct DeleteCase {
    const char *name;
    std::string text;
    uint32_t current;
    std::string left;
};

void PrintTo(const DeleteCase &c, std::ostream *os) { *os << c.name; }

class DeleteCurrent : public StoreTest, public testing::WithParamInterface<DeleteCase> {};

// In the Middle case "ccc" fills bytes 5 to 8. The five bytes of "dd" and "e" move down from 9 to
// 5, and TextSize falls from 14 to 10.
TEST_P(DeleteCurrent, RemovesTheCurrentTaglineAndClosesTheGap)
{
    const DeleteCase &deletion = GetParam();
    TaglineStore store;
    FillStore(store, deletion.text);
    const char *block = store.TextArea;
    store.Current = deletion.current;

    store.DeleteCurrent();
    EXPECT_EQ(TextOf(store), deletion.left);
    EXPECT_EQ(store.Count, ZeroBytesIn(deletion.text) - 1);
    EXPECT_EQ(store.Current, None);
    EXPECT_EQ(store.Modified, 1);
    // The block is neither shrunk nor given up, even when nothing is left.
    EXPECT_EQ(store.TextArea, block);
    // Only TextSize shrinks; the block keeps its size.
    EXPECT_EQ(GlobalSize(GlobalHandle(store.TextArea)), deletion.text.size());
    store.Modified = 0;
}

INSTANTIATE_TEST_SUITE_P(Positions, DeleteCurrent,
                         testing::Values(DeleteCase{"First", FiveTaglines, 0, "bb\0ccc\0dd\0e\0"s},
                                         DeleteCase{"Middle", FiveTaglines, 5, "a\0bb\0dd\0e\0"s},
                                         DeleteCase{"Last", FiveTaglines, 12, "a\0bb\0ccc\0dd\0"s},
                                         DeleteCase{"EmptyTaglineTakesOneByte", "x\0\0y\0"s, 2,
                                                    "x\0y\0"s},
                                         DeleteCase{"OnlyTagline", "only\0"s, 0, ""}),
                         CaseName());

// None is not an offset into the text, so the deletion must stop before using it as one.
TEST_F(StoreTest, DeleteWithoutCurrentTaglineChangesNothing)
{
    TaglineStore store;
    FillStore(store, FiveTaglines);
    store.DeleteCurrent();
    EXPECT_EQ(TextOf(store), FiveTaglines);
    EXPECT_EQ(store.Count, 5u);
    EXPECT_EQ(store.Modified, 0);
}

TEST_F(StoreTest, AddAppendsACopyAndKeepsTheCurrentTagline)
{
    TaglineStore store;
    FillStore(store, FiveTaglines);
    store.Current = 5;

    // A writable array, so that changing it after the add shows whether the store kept its own
    // copy.
    char text[] = "new one";
    ASSERT_EQ(store.AddTagline(text), 1);
    text[0] = 'X';
    // An empty tagline is valid and takes just its zero byte.
    ASSERT_EQ(store.AddTagline(""), 1);

    EXPECT_EQ(TextOf(store), FiveTaglines + "new one\0\0"s);
    EXPECT_EQ(store.Count, 7u);
    EXPECT_EQ(store.Current, 5u);
    EXPECT_EQ(store.Modified, 1);
    store.Modified = 0;
}

TEST_F(StoreTest, AddReachesTheLimitAndFailsBeyondItChangingNothing)
{
    TaglineStore store;
    // Each zero byte is one empty tagline, which brings the store to one below the limit with the
    // least text.
    FillStore(store, std::string(TaglineCountLimit - 1, '\0'));
    store.Current = 0;
    ASSERT_EQ(store.AddTagline("last"), 1);
    EXPECT_EQ(store.Count, TaglineCountLimit);

    const std::string full = TextOf(store);
    // Reset after the successful add, so that a refused add which set it would be noticed.
    store.Modified = 0;
    EXPECT_EQ(store.AddTagline("one more"), 0);
    EXPECT_EQ(TextOf(store), full);
    EXPECT_EQ(store.Count, TaglineCountLimit);
    EXPECT_EQ(store.Current, 0u);
    EXPECT_EQ(store.Modified, 0);
}

// The deletion leaves TextSize at 3 in a block of six bytes. The new tagline must start at 3,
// where the text in use ends, not at the end of the block.
TEST_F(StoreTest, AddAfterDeleteOverwritesWhatTheDeleteLeftBehind)
{
    TaglineStore store;
    FillStore(store, "ab\0cd\0"s);
    store.Current = 3;
    store.DeleteCurrent();
    ASSERT_EQ(store.AddTagline("z"), 1);
    EXPECT_EQ(TextOf(store), "ab\0z\0"s);
    EXPECT_EQ(store.Count, 2u);
    store.Modified = 0;
}

}  // namespace
