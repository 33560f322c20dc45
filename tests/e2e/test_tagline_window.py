"""The real program on a real X server of the test's own, driven with xdotool
as a user would: placement, the box's pixels, dismissal by click, key and
timer, the context menu, and the first run that makes the data file."""

import os
import shutil
import subprocess
import sys
import time
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(__file__))

import screen  # noqa: E402
from data_file import data_file_of, taglines_in  # noqa: E402
from scenario import BLACK, CLIENT_LEFT, CLIENT_TOP, GREY, SCREEN_WIDTH, WHITE, Scenario  # noqa: E402

STARTER = os.path.join(os.path.dirname(__file__), "..", "..", "data", "starter-taglines.txt")


class TaglineWindowScenarios(Scenario):
    def start_with_collection(self, profile="[Jestomat]\nDelay=None\n"):
        """Starts from the starter collection made into the data file."""
        self.program.write_profile(profile)
        self.program.start(self.starter_file(), "CREATE")
        window = self.program.window()
        self.click(window, 1)
        self.assertEqual(self.program.wait_exit(), 0)
        self.program.start()
        return self.wait_for_tagline_window()

    def starter_file(self):
        """The starter collection, copied beside the program and named by a
        relative path, which means the same file on both platforms."""
        shutil.copy(STARTER, self.folder.name)
        return os.path.basename(STARTER)

    def test_first_run_with_create_leaves_the_data_file_beside_the_executable(self):
        self.program.start(self.starter_file(), "CREATE")
        window = self.program.window()
        self.click(window, 1)
        self.assertEqual(self.program.wait_exit(), 0)
        with open(STARTER, encoding="utf-8") as lines:
            expected = sum(1 for line in lines if line.strip("\r\n"))
        self.assertEqual(len(taglines_in(self.program.data_file)), expected)

    def test_create_with_a_list_too_long_to_write_warns_and_keeps_the_data_file(self):
        kept = data_file_of(["kept"])
        with open(self.program.data_file, "wb") as out:
            out.write(kept)
        with open(os.path.join(self.folder.name, "long.txt"), "w") as out:
            out.write("line\n" * 10001)
        self.program.write_profile("[Jestomat]\nDelay=None\n")
        self.program.start("long.txt", "CREATE")
        window = self.wait_for_tagline_window()
        self.click(window, 1)
        self.wait_for_count("Jestomat", 2)  # the warning shares the window's caption
        warning = next(w for w in self.visible_windows("^Jestomat$") if w != window)
        self.wait_for_focus(warning)
        self.x.run("xdotool", "key", "Return")
        self.assertEqual(self.program.wait_exit(), 0)
        with open(self.program.data_file, "rb") as data:
            self.assertEqual(data.read(), kept)

    def test_a_tagline_looks_the_same_in_utf8_and_in_windows_1252(self):
        """A collection made by the Linux program (UTF-8, in a UTF-8 locale)
        and one made on Windows show a tagline alike in both builds."""
        shown = {}
        with mock.patch.dict(os.environ, {"LC_ALL": "C.UTF-8"}):
            for encoding in ("utf-8", "cp1252"):
                with open(self.program.data_file, "wb") as out:
                    out.write(data_file_of(["Grüße aus Köln, à bientôt"], encoding))
                self.program.write_profile("[Jestomat]\nDelay=None\n")
                self.program.start()
                window = self.wait_for_tagline_window()
                shot = screen.take(self.x)
                shown[encoding] = [row[CLIENT_LEFT:CLIENT_LEFT + 598]
                                   for row in shot.pixels[CLIENT_TOP:CLIENT_TOP + 48]]
                self.close_and_wait(window)
        self.assertTrue(shown["utf-8"] == shown["cp1252"], "the two taglines are drawn differently")

    def test_window_sits_centred_near_the_top_and_draws_the_box(self):
        window = self.start_with_collection()
        self.assertEqual(self.program.geometry(window),
                         ((SCREEN_WIDTH - 600) // 2, 20, 600, 50))
        shot = screen.take(self.x)
        if os.environ.get("JESTOMAT_SCREENSHOT_DIR"):
            screen.save_png(shot, os.path.join(os.environ["JESTOMAT_SCREENSHOT_DIR"],
                                               "tagline-window.png"),
                            (SCREEN_WIDTH - 600) // 2 - 20, 0, 640, 90)
        left, top = CLIENT_LEFT, CLIENT_TOP
        at = lambda x, y: shot.at(left + x, top + y)  # noqa: E731
        self.assertEqual(at(9, 30), BLACK, "left column of the outline")
        self.assertEqual(at(590, 30), WHITE, "right column of the outline")
        self.assertEqual(at(300, 42), WHITE, "bottom row of the outline")
        self.assertEqual(at(590, 24), WHITE)
        self.assertEqual(at(9, 42), BLACK)
        self.assertEqual(at(100, 24), BLACK, "top row of the outline for a 16-pixel text")
        for x in range(10, 590):
            self.assertEqual(at(x, 41), GREY if (x + 41) % 2 == 0 else WHITE, x)
        self.assertEqual(at(2, 2), GREY, "background")
        # The border's colour is the platform's own; it is no part of the client area.
        self.assertNotEqual(shot.at(left - 1, top + 10), GREY, "border")

    def test_the_window_stays_above_a_window_that_opens_over_it(self):
        if not self.program.build.keeps_topmost_without_window_manager:
            self.skipTest("stacking is left to a window manager, and this server has none")
        window = self.start_with_collection()
        other = subprocess.Popen(["xmessage", "-geometry", "800x200+100+0", "over the tagline"],
                                 env=self.x.env(), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        self.addCleanup(other.wait)
        self.addCleanup(other.kill)
        self.program.window(name="xmessage")
        self.assertTrue(self.wait_for_pixel((CLIENT_LEFT + 9, CLIENT_TOP + 30), BLACK),
                        "the box's outline is hidden")
        self.assertTrue(self.wait_for_pixel((CLIENT_LEFT + 2, CLIENT_TOP + 2), GREY))
        self.click(window, 1)
        self.assertEqual(self.program.wait_exit(), 0)

    def test_a_left_click_ends_the_run_with_zero(self):
        window = self.start_with_collection()
        self.click(window, 1)
        self.assertEqual(self.program.wait_exit(), 0)

    def test_a_typed_key_ends_the_run_with_zero(self):
        window = self.start_with_collection()
        self.wait_for_focus(window)
        self.x.run("xdotool", "key", "a")
        self.assertEqual(self.program.wait_exit(), 0)

    def test_a_letter_of_any_layout_ends_the_run_with_zero(self):
        for layout, key in (("ru", "Cyrillic_ef"), ("de", "udiaeresis")):
            with self.subTest(layout=layout, key=key):
                self.x.run("setxkbmap", layout)
                window = self.start_with_collection()
                self.wait_for_focus(window)
                self.x.run("xdotool", "key", key)
                self.assertEqual(self.program.wait_exit(), 0)

    def test_the_timer_ends_the_run_by_itself(self):
        self.start_with_collection(profile="[Jestomat]\nDelay=1\n")
        self.assertEqual(self.program.wait_exit(timeout=15), 0)

    def test_a_right_click_opens_the_menu_and_stops_automatic_exit(self):
        delay = 4  # room enough to open the menu before the timer, on a slow machine too
        window = self.start_with_collection(profile=f"[Jestomat]\nDelay={delay}\n")
        shown_at = time.monotonic()
        # The menu opens with its top at the click point and reaches below the
        # window, where the screen is otherwise black.
        below = (CLIENT_LEFT + 50, 100)
        self.click(window, 3)
        self.assertTrue(self.wait_for_change(below, BLACK), "no menu below the click point")
        self.x.run("xdotool", "key", "Escape")
        self.assertTrue(self.wait_for_pixel(below, BLACK), "the menu stayed open")
        time.sleep(max(0.0, shown_at + delay + 1.5 - time.monotonic()))
        self.assertIsNone(self.program.process.poll(), "closed by itself after the menu")
        self.click(window, 1)
        self.assertEqual(self.program.wait_exit(), 0)



if __name__ == "__main__":
    unittest.main()
