"""Saves of the data file in the real program, as a user meets them: two runs
of the same collection at once (the login's autostart and one started by
hand) keep both runs' changes; a second signal of the end of the session
soon after the first never costs the added tagline; a kill during the save
leaves a collection that the next start shows; a program under /usr keeps
even root's changes in a copy, under a long XDG_DATA_HOME too."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))

from data_file import data_file_of, taglines_in  # noqa: E402
from program_under_test import ProgramUnderTest  # noqa: E402
from scenario import Scenario  # noqa: E402

FIRST = ["first", "second", "third"]

# A collection of about 1.9 MB, whose save takes long enough to be hit.
LARGE = [f"{n:05d} " + "x" * 204 for n in range(9000)]


class SaveScenarios(Scenario):
    def setUp(self):
        super().setUp()
        self.program.write_profile("[Jestomat]\nDelay=None\n")

    def write_collection(self, taglines):
        with open(self.program.data_file, "wb") as out:
            out.write(data_file_of(taglines))

    def start_both(self):
        """Starts two runs, one after the other; the second one's window lies
        over the first one's. Gives each run with its window."""
        first = self.program
        first.start()
        first_window = self.wait_for_tagline_window()
        second = first.another_run()
        self.addCleanup(second.stop)
        second.start()
        self.assertTrue(self.wait_until(lambda: len(self.visible_windows("^Jestomat$")) == 2),
                        "the second run's window never showed")
        second_window = next(w for w in self.visible_windows("^Jestomat$") if w != first_window)
        self.wait_for_tagline_width()
        return (first, first_window), (second, second_window)

    def close_run(self, run, window):
        self.click(window, 1)
        self.assertEqual(run.wait_exit(), 0, run.error_output())

    def test_two_runs_at_once_keep_both_added_taglines(self):
        self.write_collection(FIRST)
        (a, a_window), (b, b_window) = self.start_both()
        self.add_tagline(b_window, "from B")
        self.close_run(b, b_window)
        self.add_tagline(a_window, "from A")
        self.close_run(a, a_window)
        self.assertEqual(taglines_in(self.program.data_file), FIRST + ["from B", "from A"])

    def test_two_runs_at_once_keep_one_runs_delete_and_the_others_add(self):
        self.write_collection(FIRST)
        (a, a_window), (b, b_window) = self.start_both()
        # The question shares the windows' caption.
        self.open_menu(b_window)
        self.x.run("xdotool", "key", "d")
        self.wait_for_count("Jestomat", 3)
        self.x.run("xdotool", "key", "y")
        self.wait_for_count("Jestomat", 2)
        self.close_run(b, b_window)
        left = taglines_in(self.program.data_file)
        self.assertEqual(len(left), 2)
        self.add_tagline(a_window, "from A")
        self.close_run(a, a_window)
        self.assertEqual(taglines_in(self.program.data_file), left + ["from A"])

    def test_a_second_signal_soon_after_the_first_never_costs_the_added_tagline(self):
        ends = self.program.build.session_ends()
        if "sigterm" not in ends:
            self.skipTest("the build under test ends its session without signals")
        seconds = [signal.SIGTERM, signal.SIGHUP, signal.SIGINT]
        # A second signal 0 to 30 ms after the first, every 2 ms.
        for run, delay_ms in enumerate(range(0, 31, 2)):
            with self.subTest(delay_ms=delay_ms):
                self.write_collection(LARGE)
                self.program.start()
                window = self.wait_for_tagline_window()
                added = f"Saved at logout {run}"
                self.add_tagline(window, added)
                self.program.process.send_signal(signal.SIGTERM)
                time.sleep(delay_ms / 1000)
                self.program.process.send_signal(seconds[run % 3])
                self.assertEqual(self.program.wait_exit(), 0, self.program.error_output())
                self.assertEqual(taglines_in(self.program.data_file)[-1], added)

    def test_a_kill_during_the_save_leaves_a_collection_the_next_start_shows(self):
        # Kills from the click that ends the run on, every few milliseconds
        # across the save: on Linux it lasts from about 4 to 12 ms after
        # the click starts, under Wine longer.
        for run, delay_ms in enumerate(self.program.build.kill_delays_ms):
            with self.subTest(delay_ms=delay_ms):
                self.write_collection(LARGE)
                self.program.start()
                window = self.wait_for_tagline_window()
                self.add_tagline(window, f"added {run}")
                click = subprocess.Popen(["xdotool", "mousemove", "--window", window, "50", "20", "click", "1"],
                                         env=self.x.env())
                time.sleep(delay_ms / 1000)
                self.program.kill()
                click.wait(timeout=30)
                kept = taglines_in(self.program.data_file)
                self.assertIn(kept, (LARGE, LARGE + [f"added {run}"]))
                self.program.start()
                self.close_and_wait(self.wait_for_tagline_window())


def long_folder(below, length):
    """A folder path of `length` characters below `below`, in parts of 200."""
    path = os.path.join(below, "d")
    while len(path) < length:
        path += "/" + "d" * min(200, length - len(path) - 1)
    return path[:length]


@unittest.skipUnless(os.environ.get("JESTOMAT_BUILD", "linux") == "linux" and os.geteuid() == 0,
                     "needs the Linux build, run by root, to install under /usr")
class PackagedFolderScenarios(Scenario):
    """The program in a folder of the package manager's, under /usr: even
    root keeps its changes in a copy of its own, here under an
    XDG_DATA_HOME of 3,900 characters."""

    def setUp(self):
        super().setUp()
        self.system_folder = tempfile.mkdtemp(prefix="jestomat-test-", dir="/usr/lib")
        self.addCleanup(shutil.rmtree, self.system_folder, True)
        self.program = ProgramUnderTest(self.program.build, self.x, self.system_folder)
        self.addCleanup(self.program.stop)
        self.program.write_profile("[Jestomat]\nDelay=None\n")
        self.data_home = long_folder(self.program.home, 3900)
        self.program.environment = {"XDG_DATA_HOME": self.data_home}

    def test_root_saves_its_copy_under_a_long_data_home_and_the_package_keeps_its_file(self):
        with open(self.program.data_file, "wb") as out:
            out.write(data_file_of(FIRST))
        self.program.start()
        window = self.wait_for_tagline_window()
        self.add_tagline(window, "root's own")
        self.close_and_wait(window)
        self.assertEqual(taglines_in(self.program.data_file), FIRST)
        copy = (self.data_home + "/jestomat/VirtualStore" + os.path.realpath(self.system_folder)
                + "/TAGLINES.TAG")
        self.assertEqual(taglines_in(copy), FIRST + ["root's own"])

        self.program.start()
        window = self.wait_for_tagline_window()
        self.add_tagline(window, "and more")
        self.close_and_wait(window)
        self.assertEqual(taglines_in(copy), FIRST + ["root's own", "and more"])
        self.assertEqual(os.listdir(os.path.dirname(copy)), ["TAGLINES.TAG"])


if __name__ == "__main__":
    unittest.main()
