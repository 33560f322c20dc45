"""The context menu's commands in the real program on an X server of the
test's own, through the mouse and the keyboard as a user would: a tagline
added and found at the end of the data file, the one shown deleted and found
gone, the delay changed to 7 and the next run closing by itself."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))

import screen  # noqa: E402
from data_file import data_file_of, taglines_in  # noqa: E402
from scenario import CLIENT_LEFT, CLIENT_TOP, Scenario  # noqa: E402

SHORT, LONG = "i", "W" * 40


class CommandScenarios(Scenario):
    def setUp(self):
        super().setUp()
        with open(self.program.data_file, "wb") as out:
            out.write(data_file_of([SHORT, LONG]))
        self.program.write_profile("[Jestomat]\nDelay=None\n")

    def start(self):
        self.program.start()
        return self.program.window()

    def open_menu(self, window):
        """Right-clicks the window and waits until the menu shows: it opens with
        its top at the click and reaches below the window, where the screen is
        otherwise black."""
        below = (CLIENT_LEFT + 50, 100)
        self.click(window, 3)
        self.assertTrue(self.wait_for_change(below, (0, 0, 0)), "no menu")

    def wait_for_window(self, name):
        return self.program.window(name=name)

    def wait_for_count(self, name, count):
        self.assertTrue(self.wait_until(lambda: len(self.visible_windows(f"^{name}$")) == count),
                        f"never {count} windows named {name!r}")

    def wait_gone(self, window):
        self.assertTrue(self.wait_until(lambda: window not in self.visible_windows(".")),
                        "the dialog stayed open")

    def shown_tagline(self):
        """Which of the two taglines the window shows, told by the width of its text."""
        shot = screen.take(self.x)
        row = CLIENT_TOP + 33
        dark = [x for x in range(10, 590) if sum(shot.at(CLIENT_LEFT + x, row)) < 150]
        width = max(dark) - min(dark) if dark else 0
        return LONG if width > 100 else SHORT

    def test_add_a_tagline_with_the_mouse_and_find_it_appended_at_exit(self):
        window = self.start()
        self.open_menu(window)
        # The first item of the menu, which opens with its top at the click.
        self.x.run("xdotool", "mousemove", str(CLIENT_LEFT + 50), str(CLIENT_TOP + 20 + 10),
                   "click", "1")
        dialog = self.wait_for_window("Add Tagline")
        self.wait_for_focus(dialog)
        self.x.run("xdotool", "type", "--delay", "20", "Typed by a robot")
        self.x.run("xdotool", "key", "Return")
        self.wait_gone(dialog)
        self.close_and_wait(window)
        self.assertEqual(taglines_in(self.program.data_file), [SHORT, LONG, "Typed by a robot"])

    def test_delete_the_tagline_shown_and_find_it_gone_at_exit(self):
        window = self.start()
        shown = self.shown_tagline()
        self.open_menu(window)
        self.x.run("xdotool", "key", "d")
        self.wait_for_count("Jestomat", 2)  # the question shares the window's caption
        self.x.run("xdotool", "key", "y")
        self.wait_for_count("Jestomat", 1)
        self.assertEqual(self.shown_tagline(), shown, "the deleted tagline stays on the screen")
        self.close_and_wait(window)
        self.assertEqual(taglines_in(self.program.data_file), [t for t in (SHORT, LONG) if t != shown])

    def test_change_the_delay_to_seven_and_the_next_run_closes_by_itself(self):
        self.program.write_profile("[Jestomat]\nDelay=5\n")
        window = self.start()
        self.open_menu(window)
        self.x.run("xdotool", "key", "c")
        dialog = self.wait_for_window("Change delay")
        self.wait_for_focus(dialog)
        self.x.run("xdotool", "key", "ctrl+a", "7", "Return")
        self.wait_gone(dialog)
        self.assertIn("Delay=7", self.program.read_profile())
        self.close_and_wait(window)

        self.start()
        shown_at = time.monotonic()
        time.sleep(5.5)
        self.assertIsNone(self.program.process.poll(), "closed before its seven seconds")
        self.assertEqual(self.program.wait_exit(timeout=15), 0)
        self.assertGreater(time.monotonic() - shown_at, 6.5)


if __name__ == "__main__":
    unittest.main()
