"""What every end-to-end scenario starts from: an X server of its own, a
fresh folder holding the program, and the ways a user acts on the screen."""

import tempfile
import time
import unittest

import screen
from program_under_test import ProgramUnderTest, build_under_test
from x_server import XServer

SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768
# The tagline window's client area, one pixel inside its border.
CLIENT_LEFT, CLIENT_TOP = (SCREEN_WIDTH - 600) // 2 + 1, 21


class Scenario(unittest.TestCase):
    def setUp(self):
        self.x = XServer(SCREEN_WIDTH, SCREEN_HEIGHT).__enter__()
        self.addCleanup(self.x.__exit__)
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.program = ProgramUnderTest(build_under_test(), self.x, self.folder.name)
        self.addCleanup(self.program.stop)

    def click(self, window, button, x=50, y=20):
        self.x.run("xdotool", "mousemove", "--window", window, str(x), str(y), "click", str(button))

    def close_and_wait(self, window):
        self.click(window, 1)
        self.assertEqual(self.program.wait_exit(), 0)

    def wait_until(self, condition, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return True
            time.sleep(0.05)
        return False

    def wait_for_pixel(self, point, colour):
        return self.wait_until(lambda: screen.take(self.x).at(*point) == colour)

    def wait_for_change(self, point, colour):
        return self.wait_until(lambda: screen.take(self.x).at(*point) != colour)

    def wait_for_focus(self, window):
        """Waits until typed keys go to the window. Wine leaves the X focus at
        PointerRoot (1) and passes keys on to its own focused window itself."""
        def focused():
            return self.x.run("xdotool", "getwindowfocus", "-f", check=False).strip() in (window, "1")
        self.assertTrue(self.wait_until(focused), "the window never got the keyboard focus")

    def visible_windows(self, name_pattern):
        return self.x.run("xdotool", "search", "--onlyvisible", "--name", name_pattern,
                          check=False).split()
