"""The context menu's commands in the real program on an X server of the
test's own, through the mouse and the keyboard as a user would: a tagline
added and found at the end of the data file, the one shown deleted and found
gone, the delay changed to 7 and the next run closing by itself."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))

from data_file import data_file_of, taglines_in  # noqa: E402
from scenario import Scenario  # noqa: E402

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

    def shown_tagline(self):
        """Which of the two taglines the window shows, told by the width of its text."""
        return LONG if self.wait_for_tagline_width() > 100 else SHORT

    def test_add_a_tagline_with_the_mouse_and_find_it_appended_at_exit(self):
        window = self.start()
        self.add_tagline(window, "Typed by a robot")
        self.close_and_wait(window)
        self.assertEqual(taglines_in(self.program.data_file), [SHORT, LONG, "Typed by a robot"])

    def test_add_a_tagline_typed_in_a_german_layout(self):
        self.x.run("setxkbmap", "de")
        window = self.start()
        self.add_tagline(window, "Grüße, Äpfel")
        self.close_and_wait(window)
        self.assertEqual(taglines_in(self.program.data_file, self.program.build.ansi_encoding),
                         [SHORT, LONG, "Grüße, Äpfel"])

    def test_delete_the_tagline_shown_and_find_it_gone_at_exit(self):
        window = self.start()
        shown = self.shown_tagline()
        self.delete_shown_tagline(window)
        self.assertEqual(self.shown_tagline(), shown, "the deleted tagline stays on the screen")
        self.close_and_wait(window)
        self.assertEqual(taglines_in(self.program.data_file), [t for t in (SHORT, LONG) if t != shown])

    def test_change_the_delay_to_seven_and_the_next_run_closes_by_itself(self):
        self.program.write_profile("[Jestomat]\nDelay=5\n")
        window = self.start()
        self.open_menu(window)
        self.x.run("xdotool", "key", "c")
        dialog = self.program.window(name="Change delay")
        self.wait_for_focus(dialog)
        self.x.run("xdotool", "key", "ctrl+a", "7", "Return")
        self.wait_gone(dialog)
        # The program saves the setting once the dialog has gone.
        self.assertTrue(self.wait_until(lambda: "Delay=7" in self.program.read_profile()),
                        self.program.read_profile())
        self.close_and_wait(window)

        self.start()
        shown_at = time.monotonic()
        time.sleep(5.5)
        self.assertIsNone(self.program.process.poll(), "closed before its seven seconds")
        self.assertEqual(self.program.wait_exit(timeout=15), 0)
        self.assertGreater(time.monotonic() - shown_at, 6.5)


if __name__ == "__main__":
    unittest.main()
