"""The real program on a screen of two monitors side by side: the tagline
window at the top centre of the primary monitor, not across the seam, and
the About box at that monitor's centre, as on Windows, where the desktop
window is the primary monitor."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))

from data_file import data_file_of  # noqa: E402
from program_under_test import ProgramUnderTest, build_under_test  # noqa: E402
from scenario import Scenario  # noqa: E402
from x_server import TwoMonitorServer  # noqa: E402

MONITOR_WIDTH, MONITOR_HEIGHT = 1024, 768


class TwoMonitorScenarios(Scenario):
    def setUp(self):
        self.x = TwoMonitorServer().__enter__()
        self.addCleanup(self.x.__exit__)
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.program = ProgramUnderTest(build_under_test(), self.x, self.folder.name)
        self.addCleanup(self.program.stop)
        with open(self.program.data_file, "wb") as out:
            out.write(data_file_of(["Two screens, one tagline"]))
        self.program.write_profile("[Jestomat]\nDelay=None\n")

    def test_the_window_sits_at_the_top_centre_of_the_primary_monitor(self):
        self.program.start()
        window = self.program.window()
        self.assertEqual(self.program.geometry(window), ((MONITOR_WIDTH - 600) // 2, 20, 600, 50))
        self.close_and_wait(window)

    def test_the_about_box_sits_at_the_centre_of_the_primary_monitor(self):
        self.program.start()
        window = self.program.window()
        self.click(window, 3)
        self.x.run("xdotool", "key", "j")  # About Jestomat...
        about = self.program.window(name="About Jestomat")
        x, y, width, height = self.program.geometry(about)
        # Centred on the left monitor, not on the whole screen (1024, 384).
        # Under Wine the dialog's X window is its client area alone, whose
        # middle lies lower by half the caption's height.
        self.assertLessEqual(abs(x + width / 2 - MONITOR_WIDTH / 2), 1, (x, width))
        self.assertLessEqual(abs(y + height / 2 - MONITOR_HEIGHT / 2), 12, (y, height))
        self.wait_for_focus(about)
        self.x.run("xdotool", "key", "Return")
        self.wait_gone(about)
        self.close_and_wait(window)


if __name__ == "__main__":
    unittest.main()
