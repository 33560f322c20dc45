"""The real program on a 3840 × 2160 screen under openbox, at 100 % and at
200 % (Xft.dpi 192, as GNOME and KDE set it): twice as large each way at
200 %, each pixel of the 100 % window a block of 2 × 2, the text drawn at its
scaled size rather than grown."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))

import screen  # noqa: E402
from data_file import data_file_of  # noqa: E402
from run_on_x_server import start_openbox  # noqa: E402
from scenario import GREY, Scenario  # noqa: E402

WIDTH, HEIGHT = 3840, 2160
# The text's cells in the client area, and the client area in the window.
TEXT_COLUMNS, TEXT_ROWS = range(10, 590), range(25, 41)
BORDER = 1


@unittest.skipIf(os.environ.get("JESTOMAT_BUILD") == "wine",
                 "Wine takes its scale from its own registry, not from the desktop's Xft.dpi")
class ScaledDesktopScenarios(Scenario):
    SCREEN_SIZE = (WIDTH, HEIGHT)

    def setUp(self):
        super().setUp()
        # Managing the screen before the program starts: a window mapped
        # before the manager runs is placed by it afterwards.
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.window_manager = start_openbox(self.x, folder.name)
        self.addCleanup(self.window_manager.wait)
        self.addCleanup(self.window_manager.terminate)
        with open(self.program.data_file, "wb") as out:
            out.write(data_file_of(["Twice the pixels, the same tagline"]))
        self.program.write_profile("[Jestomat]\nDelay=None\n")

    def set_dpi(self, dpi):
        subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True, env=self.x.env(),
                       check=True, timeout=30)

    def shown_window(self):
        """The tagline window's X id, its geometry and its pixels once painted."""
        self.program.start()
        window = self.program.window()
        geometry = self.program.geometry(window)
        scale = geometry[2] // 600
        shots = []

        def painted():
            shot = screen.take(self.x, window)
            # The chequer's row under the text is drawn by every paint.
            row = (BORDER + 41) * scale
            chequer = all(shot.at((BORDER + x) * scale, row) == (GREY if (x + 41) % 2 == 0 else (255, 255, 255))
                          for x in TEXT_COLUMNS)
            shots.append(shot)
            return chequer and len(shots) > 1 and shots[-2].pixels == shot.pixels
        self.assertTrue(self.wait_until(painted), "the window was never painted")
        return window, geometry, shots[-1]

    def test_at_200_percent_the_window_is_twice_as_large_and_drawn_sharp(self):
        window, geometry, unscaled = self.shown_window()
        self.assertEqual(geometry, ((WIDTH - 600) // 2, 20, 600, 50))
        self.close_and_wait(window)

        self.set_dpi(192)
        window, geometry, scaled = self.shown_window()
        self.assertEqual(geometry, (1320, 40, 1200, 100))
        if os.environ.get("JESTOMAT_SCREENSHOT_DIR"):
            screen.save_png(scaled, os.path.join(os.environ["JESTOMAT_SCREENSHOT_DIR"], "tagline-window-200.png"),
                            0, 0, 1200, 100)
        uneven = 0
        for y in range(50):
            for x in range(600):
                block = [scaled.at(2 * x + dx, 2 * y + dy) for dx in (0, 1) for dy in (0, 1)]
                in_text = y - BORDER in TEXT_ROWS and x - BORDER in TEXT_COLUMNS
                if not in_text:
                    self.assertEqual(block, [unscaled.at(x, y)] * 4, (x, y))
                elif len(set(block)) > 1:
                    uneven += 1
        self.assertGreater(uneven, 100, "the text was drawn as grown pixels")
        self.close_and_wait(window)

    def test_at_150_percent_the_window_keeps_its_size(self):
        self.set_dpi(144)
        window, geometry, _ = self.shown_window()
        self.assertEqual(geometry, ((WIDTH - 600) // 2, 20, 600, 50))
        self.close_and_wait(window)


if __name__ == "__main__":
    unittest.main()
