"""The real program under GNOME's window manager, mutter (in X11 mode), and
under Xfce's, xfwm4, as a new user meets it: clicks land where the window
really is after the user moved it, and the keyboard comes back to the tagline
window when the Add dialog closes after the user went to another program and
back."""

import os
import shutil
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))

from data_file import data_file_of  # noqa: E402
from scenario import CLIENT_LEFT, CLIENT_TOP, Scenario  # noqa: E402


class UnderAWindowManager(Scenario):
    """The scenarios; a subclass names the window manager's command."""
    command = None

    def setUp(self):
        super().setUp()
        if not shutil.which(self.command[0]) or not shutil.which("dbus-run-session"):
            self.skipTest(f"{self.command[0]} is not installed")
        with open(self.program.data_file, "wb") as out:
            out.write(data_file_of(["Placed by the desktop"]))
        self.program.write_profile("[Jestomat]\nDelay=None\n")
        # In a session of its own, so that the manager and its bus stop
        # together.
        manager = subprocess.Popen(["dbus-run-session", "--", *self.command], env=self.x.env(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.addCleanup(manager.wait)
        self.addCleanup(lambda: os.killpg(manager.pid, signal.SIGTERM))
        self.assertTrue(self.wait_until(lambda: "window id" in self.x.run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)), f"{self.command[0]} did not start")

    def click_at(self, x, y, button=1):
        self.x.run("xdotool", "mousemove", str(x), str(y), "click", str(button))

    def test_window_moved_by_the_user_closes_on_a_click_at_its_new_place(self):
        self.program.start()
        window = self.wait_for_tagline_window()
        self.x.run("xdotool", "windowmove", window, "100", "400")
        self.assertTrue(self.wait_until(lambda: self.program.geometry(window)[:2] == (100, 400)))
        # Near its bottom edge, far from where the program put it.
        self.click_at(100 + 300, 400 + 45)
        self.assertEqual(self.program.wait_exit(), 0)

    def test_key_after_esc_in_the_add_dialog_closes_the_window(self):
        other = subprocess.Popen(["xmessage", "-geometry", "400x200+300+450", "Another program"], env=self.x.env(),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(other.wait)
        self.addCleanup(other.kill)
        self.assertTrue(self.wait_until(lambda: self.visible_windows("^xmessage$")), "xmessage did not show")
        other_window = self.visible_windows("^xmessage$")[0]
        self.program.start()
        window = self.wait_for_tagline_window()
        self.open_menu(window)
        self.click_at(CLIENT_LEFT + 50, CLIENT_TOP + 20 + 10)
        dialog = self.program.window(name="Add Tagline")
        self.wait_for_focus(dialog)
        self.click_at(500, 550)  # the other program
        self.wait_for_focus(other_window)
        self.click_at(CLIENT_LEFT + 540, CLIENT_TOP + 20)  # the tagline window, beside the dialog
        self.wait_for_focus(dialog)
        self.x.run("xdotool", "key", "Escape")
        self.wait_gone(dialog)
        self.wait_for_focus(window)
        self.x.run("xdotool", "key", "a")
        self.assertEqual(self.program.wait_exit(), 0)


class UnderMutter(UnderAWindowManager):
    command = ["mutter", "--x11", "--replace"]


class UnderXfwm4(UnderAWindowManager):
    command = ["xfwm4", "--replace"]


del UnderAWindowManager  # only its subclasses run


if __name__ == "__main__":
    unittest.main()
