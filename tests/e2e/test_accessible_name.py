"""The Windows program under Wine names the tagline window's client object
by the tagline it shows, for screen readers: through a stand-in for the
system's annotation service (Wine's own does not implement it), the name is
seen to be set before the window shows and taken back at its teardown, and
whether the service does so or fails, the user sees the same window."""

import os
import sys
import tempfile
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(__file__))

import screen  # noqa: E402
from data_file import data_file_of  # noqa: E402
from program_under_test import ProgramUnderTest, WineBuild  # noqa: E402
from scenario import CLIENT_LEFT, CLIENT_TOP, Scenario  # noqa: E402

PROBE = os.environ.get("JESTOMAT_ACCESSIBLE_NAME_PROBE")
WINDOW = "window Jestomat titled Jestomat"


class AccessibleNameScenarios(Scenario):
    def setUp(self):
        if os.environ.get("JESTOMAT_BUILD") != "wine" or not PROBE:
            self.skipTest("the accessible name is the Windows program's alone")
        super().setUp()

    def show(self, build, tagline, encoding="utf-8", answer="S_OK"):
        """Runs `build` in a folder of its own on a collection of one tagline
        until it shows, and closes it; gives what the screen showed and what
        the stand-in service was asked."""
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        program = ProgramUnderTest(build, self.x, folder.name)
        self.addCleanup(program.stop)
        with open(program.data_file, "wb") as out:
            out.write(data_file_of([tagline], encoding))
        program.write_profile("[Jestomat]\nDelay=None\n")
        with mock.patch.dict(os.environ, {"JESTOMAT_ANNOTATION_ANSWER": answer}):
            program.start()
        window = program.window()
        self.wait_for_tagline_width()
        shot = screen.take(self.x)
        seen = {"title": self.x.run("xdotool", "getwindowname", window).strip(),
                "pixels": [row[CLIENT_LEFT:CLIENT_LEFT + 598]
                           for row in shot.pixels[CLIENT_TOP:CLIENT_TOP + 48]]}
        self.click(window, 1)
        self.assertEqual(program.wait_exit(), 0)
        report = os.path.join(folder.name, "accessible-name.txt")
        if not os.path.exists(report):
            return seen, []
        with open(report, encoding="utf-8") as lines:
            return seen, lines.read().splitlines()

    def test_the_client_object_is_named_by_the_tagline_before_the_window_shows(self):
        cases = (("Hello, world", "ascii"), ("Grüße", "utf-8"), ("Grüße", "cp1252"))
        for tagline, encoding in cases:
            with self.subTest(encoding):
                _, asked = self.show(WineBuild(PROBE), tagline, encoding)
                self.assertEqual(asked, ["stand-in registered",
                                         f"set name of {WINDOW} hidden, object -4, child 0 to {tagline}",
                                         f"cleared 1 name of {WINDOW} visible, object -4, child 0",
                                         "released"])

    def test_a_service_that_fails_changes_nothing_the_user_sees(self):
        tagline = "Grüße"
        named, _ = self.show(WineBuild(PROBE), tagline)
        failed, asked = self.show(WineBuild(PROBE), tagline, answer="E_NOTIMPL")
        self.assertEqual(asked, ["stand-in registered",
                                 f"set name of {WINDOW} hidden, object -4, child 0 to Grüße", "released"])
        wines_own, _ = self.show(self.program.build, tagline)
        for seen in (failed, wines_own):
            self.assertEqual(seen["title"], "Jestomat")
            self.assertTrue(seen["pixels"] == named["pixels"], "the window looks different")


if __name__ == "__main__":
    unittest.main()
