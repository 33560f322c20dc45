// Each call that makes a handle, once the process's handle table has none
// left: it fails as the real call fails when the system has none, and works
// again once one is free. In a program of its own, since a table that was
// once full has a long queue of slots to use again, which the tests of
// reused slots would then have to walk.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/platform/handle_kinds.h"
#include "tests/support/case_name.h"

namespace {

struct CreationCase {
    const char *name;
    std::function<HANDLE()> create;  // null on failure
    DWORD error;                     // 0 where the call sets no last error
};

void PrintTo(const CreationCase &c, std::ostream *os) { *os << c.name; }

class FullHandleTable : public LiveObjectsDesktop,
                        public testing::WithParamInterface<CreationCase> {
protected:
    void SetUp() override
    {
        LiveObjectsDesktop::SetUp();
        while (HBRUSH brush = CreateSolidBrush(0)) filler_.push_back(brush);
    }
    void TearDown() override
    {
        for (HBRUSH brush : filler_) DeleteObject(brush);
        LiveObjectsDesktop::TearDown();
    }

    std::vector<HBRUSH> filler_;
};

TEST_P(FullHandleTable, CreationFailsUntilAHandleIsFree)
{
    const CreationCase &c = GetParam();
    ASSERT_GT(filler_.size(), 60000u);
    SetLastError(0xDEAD);
    EXPECT_EQ(c.create(), nullptr);
    if (c.error != 0) {
        EXPECT_EQ(GetLastError(), c.error);
    }
    // Room for the call and for what it makes on the way (a loaded menu's
    // submenu).
    for (int freed = 0; freed < 4; ++freed) {
        DeleteObject(filler_.back());
        filler_.pop_back();
    }
    EXPECT_NE(c.create(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Handles, FullHandleTable,
    testing::Values(
        CreationCase{"CreateFileA", [] { return Make(Kind::File); }, ERROR_TOO_MANY_OPEN_FILES},
        CreationCase{"FindFirstFileA", [] { return Make(Kind::Search); },
                     ERROR_TOO_MANY_OPEN_FILES},
        CreationCase{"GlobalAlloc", [] { return Make(Kind::Memory); }, ERROR_NOT_ENOUGH_MEMORY},
        CreationCase{"CreateCompatibleDC", [] { return Make(Kind::DeviceContext); }, 0},
        CreationCase{"CreatePen", [] { return Make(Kind::Pen); }, 0},
        CreationCase{"CreateCompatibleBitmap", [] { return Make(Kind::Bitmap); }, 0},
        CreationCase{"LoadIconA",
                     [] { return static_cast<HANDLE>(LoadIconA(nullptr, "JESTOMAT")); }, 0},
        CreationCase{"CreatePopupMenu", [] { return static_cast<HANDLE>(CreatePopupMenu()); }, 0},
        CreationCase{"LoadMenuA", [] { return static_cast<HANDLE>(LoadMenuA(nullptr, "TAGMENU")); },
                     0},
        CreationCase{"GetDC", [] { return static_cast<HANDLE>(GetDC(live->window)); }, 0},
        CreationCase{"CreateWindowExA", [] { return Make(Kind::Window); },
                     ERROR_NO_MORE_USER_HANDLES}),
    CaseName());

TEST_F(FullHandleTable, MenuLoadThatRunsOutPartWayKeepsNothing)
{
    DeleteObject(filler_.back());
    filler_.pop_back();
    EXPECT_EQ(LoadMenuA(nullptr, "TAGMENU"), nullptr) << "no handle for its submenu";
    HMENU menu = CreatePopupMenu();
    EXPECT_NE(menu, nullptr) << "the menu made before its submenu was given back";
    EXPECT_EQ(CreatePopupMenu(), nullptr);
    DestroyMenu(menu);
}

}  // namespace
