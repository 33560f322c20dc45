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
BLACK, WHITE, GREY = (0, 0, 0), (255, 255, 255), (192, 192, 192)


class Scenario(unittest.TestCase):
    SCREEN_SIZE = (SCREEN_WIDTH, SCREEN_HEIGHT)

    def setUp(self):
        self.x = XServer(*self.SCREEN_SIZE).__enter__()
        self.addCleanup(self.x.__exit__)
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.program = ProgramUnderTest(self.build_under_test(), self.x, self.folder.name)
        self.addCleanup(self.program.stop)

    def build_under_test(self):
        """How the program is put in its folder and started: by default the
        build that the environment names."""
        return build_under_test()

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

    def open_menu(self, window):
        """Right-clicks the window and waits until the menu shows: it opens with
        its top at the click and reaches below the window, where the screen is
        otherwise black."""
        below = (CLIENT_LEFT + 50, 100)
        self.click(window, 3)
        self.assertTrue(self.wait_for_change(below, (0, 0, 0)), "no menu")

    def add_tagline(self, window, text):
        """Adds a tagline through the menu's first item and the dialog it opens."""
        self.open_menu(window)
        # The first item of the menu, which opens with its top at the click.
        self.x.run("xdotool", "mousemove", str(CLIENT_LEFT + 50), str(CLIENT_TOP + 20 + 10),
                   "click", "1")
        dialog = self.program.window(name="Add Tagline")
        self.wait_for_focus(dialog)
        self.x.run("xdotool", "type", "--delay", "20", text)
        self.x.run("xdotool", "key", "Return")
        self.wait_gone(dialog)

    def delete_shown_tagline(self, window):
        """Deletes the tagline on display through the menu, answering yes."""
        self.open_menu(window)
        self.x.run("xdotool", "key", "d")
        self.wait_for_count("Jestomat", 2)  # the question shares the window's caption
        self.x.run("xdotool", "key", "y")
        self.wait_for_count("Jestomat", 1)

    def wait_for_count(self, name, count):
        self.assertTrue(self.wait_until(lambda: len(self.visible_windows(f"^{name}$")) == count),
                        f"never {count} windows named {name!r}")

    def wait_gone(self, window):
        self.assertTrue(self.wait_until(lambda: window not in self.visible_windows(".")),
                        "the dialog stayed open")

    def wait_for_tagline_window(self):
        """The program's window once it shows a tagline: the tagline window,
        not an error box of the same caption, painted, with text on its line."""
        window = self.program.window()
        self.assertEqual(self.program.geometry(window)[2:], (600, 50))
        self.wait_for_tagline_width()
        return window

    def wait_for_tagline_width(self):
        """The width of the tagline's text once the window shows one."""
        width = 0

        def text_shows():
            nonlocal width
            width = self.tagline_width()
            return width > 0
        self.assertTrue(self.wait_until(text_shows), "no text in the window")
        return width

    def tagline_width(self):
        """The width in pixels of the text on the tagline's line, 0 when none
        shows. A window that is mapped but not yet painted, or a menu still
        over the box, shows no tagline: their dark pixels are not its text."""
        shot = screen.take(self.x)
        at = lambda x, y: shot.at(CLIENT_LEFT + x, CLIENT_TOP + y)  # noqa: E731
        # The background, and the row of chequer under the text, which every
        # paint draws whatever the text.
        painted = at(2, 2) == GREY and all(
            at(x, 41) == (GREY if (x + 41) % 2 == 0 else WHITE) for x in range(10, 590))
        if not painted:
            return 0
        dark = [x for x in range(10, 590) if sum(at(x, 33)) < 150]
        return max(dark) - min(dark) if dark else 0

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
