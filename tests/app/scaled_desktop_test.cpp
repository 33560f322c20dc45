// Whole runs of the program on a desktop at 200 %: the windows the screen
// shows are twice as large each way, while the program keeps its own
// pixels, as on Windows for a program that declares no DPI awareness.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32.h"
#include "tests/app/tagline_run.h"
#include "tests/store/store_fixture.h"

namespace {

using namespace std::string_literals;

std::string Place(int x, int y, int width, int height)
{
    return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" +
           std::to_string(height);
}

// The top visible popup (the open menu), or null.
const display::HeadlessBackend::NativeState *OpenMenu(const RunScreen &screen)
{
    const display::HeadlessBackend::NativeState *menu = nullptr;
    for (const auto *state : screen.Stack())
        if (state->kind == display::WindowKind::Popup) menu = state;
    return menu;
}

TEST(ScaledDesktop, ShowsTheWindowTwiceAsLargeWhileTheProgramKeepsItsOwnPixels)
{
    TaglineRun run;
    run.UseScreen(3840, 2160, 2);
    run.WriteFile("TAGLINES.TAG", DataFileImage(1, "one\0"s));
    RunOutcome outcome = run.Run("", [](RunStep &step) {
        if (step.number == 0) {
            const auto *window = step.screen.Find(step.screen.Titled("Jestomat"));
            step.Note("shown at " + Place(window->x, window->y, window->width, window->height));
            // The one-pixel border is two device pixels wide; the client area's
            // grey begins inside it.
            const display::NativeWindow native = window->id;
            step.Note(step.screen.PixelAt(native, 1, 1) != 0xC0C0C0 &&
                              step.screen.PixelAt(native, 2, 2) == 0xC0C0C0
                          ? "border of two pixels"
                          : "border of another width");
            RECT rect;
            GetWindowRect(GetActiveWindow(), &rect);
            step.Note("program's rectangle " +
                      Place(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
            step.Note("program's screen " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
                      std::to_string(GetSystemMetrics(SM_CYSCREEN)));
            // A right click in the middle of the window, at (299, 24) of its client area.
            step.screen.Click(1320 + 600, 40 + 50, 3);
        }
        if (step.number == 1) {
            if (const auto *menu = OpenMenu(step.screen)) {
                step.Note("menu centred on " + std::to_string(menu->x + menu->width / 2) +
                          " from " + std::to_string(menu->y));
            }
            step.screen.Key('A', "a");  // Add tagline
        }
        if (step.number == 2) {
            const auto *dialog = step.screen.Find(step.screen.Focused());
            RECT rect;
            GetWindowRect(GetActiveWindow(), &rect);
            if (dialog != nullptr && dialog->kind == display::WindowKind::Dialog)
                step.Note(dialog->x == 2 * rect.left && dialog->y == 2 * rect.top &&
                                  dialog->width == 2 * (rect.right - rect.left) &&
                                  dialog->height == 2 * (rect.bottom - rect.top)
                              ? "dialog twice its rectangle"
                              : "dialog at " +
                                    Place(dialog->x, dialog->y, dialog->width, dialog->height));
            step.screen.Key(VK_ESCAPE, "\x1b");
        }
        if (step.number == 3) step.screen.Click(1320 + 600, 40 + 50);
    });
    EXPECT_EQ(outcome.notes,
              (std::vector<std::string>{
                  "shown at 1320,40 1200x100", "border of two pixels",
                  "program's rectangle 660,20 600x50", "program's screen 1920x1080",
                  "menu centred on 1920 from 90", "dialog twice its rectangle", "released"}));
}

}  // namespace
