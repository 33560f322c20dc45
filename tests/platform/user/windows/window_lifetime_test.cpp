// Creation and destruction of windows: the messages and their order.
#include <gtest/gtest.h>

#include "tests/platform/user/headless_desktop.h"

namespace {

using WindowLifetime = HeadlessDesktop;

// Picks out the logged messages of the given kinds in the order they arrived, so a comparison
// checks order and count together. A null window takes the messages of every window.
std::vector<UINT> MessagesOf(const std::vector<RecordedMessage> &log, HWND window,
                             std::initializer_list<UINT> kinds)
{
    std::vector<UINT> found;
    for (const RecordedMessage &entry : log) {
        if (window != nullptr && entry.window != window) continue;
        for (UINT kind : kinds) {
            if (entry.message == kind) found.push_back(kind);
        }
    }
    return found;
}

// No message loop runs here, so both messages must have been sent within the creating call. The
// style lacks WS_VISIBLE, which leaves the window hidden.
TEST_F(WindowLifetime, CreationSendsNcCreateThenCreateBeforeItReturns)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 0, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(MessagesOf(log, window, {WM_NCCREATE, WM_CREATE}),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(WindowLifetime, CreateStructCarriesTheArguments)
{
    CREATESTRUCTA seen{};
    handler = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
        // The structure is copied because lParam points to it only while the message is handled,
        // and the checks run after creation has returned.
        if (message == WM_CREATE) seen = *reinterpret_cast<const CREATESTRUCTA *>(lParam);
        return -2;
    };
    ASSERT_NE(CreateWindowExA(0, kClassName, "Jestomat", WS_POPUPWINDOW, 5, 6, 7, 8, nullptr,
                              nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_STREQ(seen.lpszName, "Jestomat");
    EXPECT_EQ(seen.style, static_cast<LONG>(WS_POPUPWINDOW));
    EXPECT_EQ(seen.x, 5);
    EXPECT_EQ(seen.y, 6);
    EXPECT_EQ(seen.cx, 7);
    EXPECT_EQ(seen.cy, 8);
}

// The two messages refuse in different ways: WM_CREATE with -1 and WM_NCCREATE with FALSE. In both
// cases the window must be fully gone, with one WM_NCDESTROY and no native window left on the
// display.
TEST_F(WindowLifetime, RefusedCreationDestroysTheWindowAndReturnsNone)
{
    struct Case {
        UINT refusing;
        LRESULT result;
    };
    for (Case refused : {Case{WM_CREATE, -1}, Case{WM_NCCREATE, FALSE}}) {
        SCOPED_TRACE(refused.refusing);
        log.clear();
        handler = [&](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
            return message == refused.refusing ? refused.result : -2;
        };
        EXPECT_EQ(MakeWindow(WS_POPUPWINDOW, 0, 0, 0, 0), nullptr);
        ASSERT_FALSE(log.empty());
        // The failed creation returns no handle, so the window's handle is taken from the first
        // message it received.
        HWND attempted = log.front().window;
        EXPECT_FALSE(IsWindow(attempted));
        EXPECT_EQ(MessagesOf(log, attempted, {WM_NCDESTROY}), std::vector<UINT>{WM_NCDESTROY});
        EXPECT_TRUE(screen.Stack().empty());
    }
}

// Only -1 from WM_CREATE refuses the window; another nonzero result such as 1 does not.
TEST_F(WindowLifetime, OtherCreateResultsKeepTheWindow)
{
    handler = [](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
        return message == WM_CREATE ? 1 : -2;
    };
    EXPECT_NE(MakeWindow(WS_POPUPWINDOW, 0, 0, 10, 10), nullptr);
}

TEST_F(WindowLifetime, UnknownClassOrParentGivesNone)
{
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    // A child window cannot exist without a parent, so a null parent fails even though the class
    // is known.
    EXPECT_EQ(MakeWindow(WS_CHILD, 0, 0, 1, 1, nullptr), nullptr);
}

// WM_DESTROY travels down from the parent while its children still exist, and WM_NCDESTROY comes
// back up, so a parent is freed only after everything inside it. With three levels the second list
// is the first one reversed.
TEST_F(WindowLifetime, DestroyReachesParentFirstAndFreesChildrenFirst)
{
    HWND parent = MakeWindow(WS_POPUP, 0, 0, 100, 100);
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent);
    HWND grandchild = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, child);
    log.clear();
    EXPECT_TRUE(DestroyWindow(parent));

    std::vector<HWND> destroyed, freed;
    for (const RecordedMessage &entry : log) {
        if (entry.message == WM_DESTROY) destroyed.push_back(entry.window);
        if (entry.message == WM_NCDESTROY) freed.push_back(entry.window);
    }
    EXPECT_EQ(destroyed, (std::vector<HWND>{parent, child, grandchild}));
    EXPECT_EQ(freed, (std::vector<HWND>{grandchild, child, parent}));
    for (HWND window : {parent, child, grandchild}) EXPECT_FALSE(IsWindow(window));
    // The handle is dead by now, so destroying it again reports failure.
    EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(WindowLifetime, OwnedWindowsGoWithTheirOwner)
{
    HWND owner = MakeWindow(WS_POPUP, 0, 0, 100, 100);
    // For a popup the parent argument names an owner and does not make it a child. GetParent still
    // returns that owner, and the window is destroyed along with it.
    HWND owned = MakeWindow(WS_POPUP, 0, 0, 10, 10, owner);
    EXPECT_EQ(GetParent(owned), owner);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(owned));
}

TEST_F(WindowLifetime, DestroyWindowDuringItsOwnDestroyIsHarmless)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 10, 10);
    handler = [](HWND self, UINT message, WPARAM, LPARAM) -> LRESULT {
        // The window is already being destroyed when this inner call comes. If the call sent
        // WM_DESTROY again, the handler would call itself without end; the count of one below
        // shows that it does not.
        if (message == WM_DESTROY) DestroyWindow(self);
        return -2;
    };
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(Received(WM_DESTROY).size(), 1u);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(WindowLifetime, WindowDataAndTextRoundTrip)
{
    HWND window = MakeWindow(WS_POPUPWINDOW, 0, 0, 10, 10);
    // The call returns the previous value, which is 0 for a new window.
    EXPECT_EQ(SetWindowLongPtrA(window, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 1234);
    EXPECT_EQ(GetWindowLongPtrA(window, GWL_STYLE), static_cast<LONG_PTR>(WS_POPUPWINDOW));
    // Index 0 addresses extra window bytes, of which this class has none. The result of 0 alone
    // could be a stored value, so the error code tells the two apart.
    EXPECT_EQ(GetWindowLongPtrA(window, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));

    EXPECT_TRUE(SetWindowTextA(window, "Jestomat"));
    // Six bytes hold five characters and the terminator, so the text is cut to "Jesto" and 5 is
    // returned. The window keeps all 8 characters, and its native title has them too.
    char text[6];
    EXPECT_EQ(GetWindowTextA(window, text, sizeof text), 5);
    EXPECT_STREQ(text, "Jesto");
    EXPECT_EQ(GetWindowTextLengthA(window), 8);
    EXPECT_EQ(screen.Find(NativeOf(window))->title, "Jestomat");
}

}  // namespace
