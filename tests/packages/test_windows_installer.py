"""The Windows installer under Wine, as a user who installs, changes and
removes the program: a silent install puts the program, the starter
collection, the shortcuts and the entry in the list of installed programs in
place, and the installed program shows a tagline with no argument; a second
install keeps a changed collection and the user's choice against the Startup
shortcut; a silent uninstall removes the program and its shortcuts and keeps
the collection; an uninstall told to remove the collection removes the
delay's section of WIN.INI too.

    JESTOMAT_SETUP=build-windows-packages/jestomat-VERSION-setup.exe \\
        ../../scripts/wine-prefix python3 -m unittest -v test_windows_installer
(run from this folder, inside the throwaway Wine prefix)"""

import os
import re
import shutil
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))

from data_file import data_file_of, starter_taglines, taglines_in  # noqa: E402
from program_under_test import WineBuild  # noqa: E402
from scenario import Scenario  # noqa: E402

SETUP = os.path.abspath(os.environ["JESTOMAT_SETUP"])
WINE_RUN = os.path.join(SOURCE_DIR, "scripts", "wine-run")
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Jestomat"
SETTINGS_KEY = r"HKCU\Software\Jestomat"
SHELL_FOLDERS = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders"


def wine(*command, check=True):
    done = subprocess.run([WINE_RUN, *command], capture_output=True, text=True, timeout=120)
    if check and done.returncode != 0:
        raise AssertionError(f"{command} failed: {done.stdout}{done.stderr}")
    return done


def registry_values(key):
    """The values of a registry key as {name: (type, data)}, or None without the key."""
    done = wine("reg", "query", key, check=False)
    if done.returncode != 0:
        return None
    values = {}
    for line in done.stdout.splitlines():
        parts = line.strip().split("    ")
        if len(parts) == 3:
            values[parts[0]] = (parts[1], parts[2])
    return values


def unix_path(windows_path):
    return wine("winepath", "-u", windows_path).stdout.strip()


class InstalledWineBuild(WineBuild):
    """The program where the installer put it, started from there."""

    def __init__(self, windows_path):
        super().__init__(SETUP)
        self.executable = windows_path

    def install(self, folder):
        return self.executable


class WindowsInstaller(Scenario):
    @classmethod
    def setUpClass(cls):
        folders = registry_values(SHELL_FOLDERS)
        cls.install_folder_windows = folders["Local AppData"][1] + r"\Programs\Jestomat"
        cls.install_folder = unix_path(cls.install_folder_windows)
        cls.shortcuts = [unix_path(folders["Programs"][1] + r"\Jestomat.lnk"),
                         unix_path(folders["StartUp"][1] + r"\Jestomat.lnk")]

    def build_under_test(self):
        return InstalledWineBuild(self.install_folder_windows + r"\jestomat.exe")

    def setUp(self):
        # Each case starts from a machine where Jestomat was never installed.
        shutil.rmtree(self.install_folder, ignore_errors=True)
        for shortcut in self.shortcuts:
            if os.path.exists(shortcut):
                os.remove(shortcut)
        for key in [UNINSTALL_KEY, SETTINGS_KEY]:
            wine("reg", "delete", key, "/f", check=False)
        super().setUp()

    def path(self, name):
        return os.path.join(self.install_folder, name)

    def install(self):
        wine(SETUP, "/S")

    def startup_shortcut_choice(self):
        return registry_values(SETTINGS_KEY)["StartupShortcut"]

    def windows_named(self, pattern):
        """The ids of the shown windows whose title matches the pattern."""
        return self.x.run("xdotool", "search", "--onlyvisible", "--name", pattern,
                          check=False).split()

    def test_silent_install_puts_everything_in_place_and_a_tagline_shows(self):
        self.install()
        self.assertEqual(set(os.listdir(self.install_folder)),
                         {"jestomat.exe", "TAGLINES.TAG", "LICENSE.txt", "uninstall.exe"})
        with open(self.path("jestomat.exe"), "rb") as installed, \
                open(os.path.join(SOURCE_DIR, "build-win32", "jestomat.exe"), "rb") as built:
            self.assertEqual(installed.read(), built.read())
        self.assertEqual(taglines_in(self.path("TAGLINES.TAG")), starter_taglines())
        for shortcut in self.shortcuts:
            self.assertTrue(os.path.isfile(shortcut), shortcut)

        entry = registry_values(UNINSTALL_KEY)
        folder = self.install_folder_windows
        self.assertEqual({name: entry[name] for name in [
            "DisplayName", "Publisher", "DisplayIcon", "InstallLocation", "UninstallString",
            "QuietUninstallString", "NoModify", "NoRepair"]}, {
            "DisplayName": ("REG_SZ", "Jestomat"),
            "Publisher": ("REG_SZ", "The Jestomat developers"),
            "DisplayIcon": ("REG_SZ", folder + r"\jestomat.exe,0"),
            "InstallLocation": ("REG_SZ", folder),
            "UninstallString": ("REG_SZ", f'"{folder}\\uninstall.exe"'),
            "QuietUninstallString": ("REG_SZ", f'"{folder}\\uninstall.exe" /S'),
            "NoModify": ("REG_DWORD", "0x1"),
            "NoRepair": ("REG_DWORD", "0x1"),
        })
        self.assertRegex(entry["DisplayVersion"][1], r"^\d+\.\d+\.\d+$")
        # The size in KiB of what the folder holds.
        size = sum(os.path.getsize(self.path(n)) for n in os.listdir(self.install_folder))
        self.assertAlmostEqual(int(entry["EstimatedSize"][1], 16), size / 1024, delta=4)

        self.assertEqual(self.startup_shortcut_choice(), ("REG_DWORD", "0x1"))

        self.program.start()
        self.close_and_wait(self.wait_for_tagline_window())

    def test_startup_shortcut_deleted_by_the_user_stays_deleted(self):
        startup = self.shortcuts[1]
        self.install()
        self.assertTrue(os.path.isfile(startup))
        # The user stops the tagline at sign-in as the read-me says; silent
        # updates keep to that choice from then on.
        os.remove(startup)
        for update in range(2):
            with self.subTest(update=update):
                self.install()
                self.assertFalse(os.path.exists(startup))
                self.assertEqual(self.startup_shortcut_choice(), ("REG_DWORD", "0x0"))
        self.assertTrue(os.path.isfile(self.shortcuts[0]), "the Start-menu shortcut is gone")

    def test_second_install_keeps_a_changed_collection(self):
        self.install()
        with open(self.path("TAGLINES.TAG"), "wb") as out:
            out.write(data_file_of(["My own line"]))
        self.install()
        self.assertEqual(taglines_in(self.path("TAGLINES.TAG")), ["My own line"])
        self.assertTrue(os.path.isfile(self.path("jestomat.exe")))

    def test_silent_uninstall_removes_program_and_shortcuts_and_keeps_the_collection(self):
        self.install()
        with open(self.path("TAGLINES.TAG"), "wb") as out:
            out.write(data_file_of(["My own line"]))
        # The quiet uninstall as the list of installed programs runs it. The
        # uninstaller carries on from a copy of itself in the temporary
        # folder, so its end is waited for by its work.
        quiet = registry_values(UNINSTALL_KEY)["QuietUninstallString"][1]
        uninstaller, _, argument = quiet.rpartition(" ")
        wine(uninstaller.strip('"'), argument)
        self.assertTrue(self.wait_until(lambda: registry_values(UNINSTALL_KEY) is None
                                        and not os.path.exists(self.path("uninstall.exe")),
                                        timeout=60), "the uninstall did not finish")
        self.assertEqual(os.listdir(self.install_folder), ["TAGLINES.TAG"])
        for shortcut in self.shortcuts:
            self.assertFalse(os.path.exists(shortcut), shortcut)
        self.assertIsNone(registry_values(SETTINGS_KEY))
        self.assertEqual(taglines_in(self.path("TAGLINES.TAG")), ["My own line"])

    def test_uninstall_that_removes_the_collection_removes_the_delay_too(self):
        self.install()
        profile = self.program.build.profile_path(self.program.home)
        # The program's section, once, as an earlier run may have written it,
        # and another program's.
        with open(profile, newline="") as kept:
            others = re.sub(r"\[Jestomat\][^\[]*", "", kept.read())
        with open(profile, "w", newline="") as out:
            out.write(others + "[Jestomat]\r\nDelay=9\r\n[Another]\r\nKept=1\r\n")
        # The uninstaller as the list of installed programs runs it, on the
        # screen: Enter takes its page's default button, Uninstall; Y answers
        # Yes to removing the collection; Enter closes the last page.
        process = subprocess.Popen([WINE_RUN, self.path("uninstall.exe")], env=self.x.env(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(process.wait, 60)
        title = "^Jestomat Uninstall"
        self.assertTrue(self.wait_until(lambda: self.windows_named(title), timeout=60),
                        "no uninstaller window")
        pages = self.windows_named(title)
        self.x.run("xdotool", "key", "Return")
        self.assertTrue(self.wait_until(lambda: self.windows_named(title) != pages, timeout=30),
                        "no question about the collection")
        self.x.run("xdotool", "key", "y")
        self.assertTrue(self.wait_until(lambda: not os.path.exists(self.path("TAGLINES.TAG")),
                                        timeout=30), "the collection is still there")
        # The last page's Close takes Enter once the uninstall is done.
        def closed():
            self.x.run("xdotool", "key", "Return")
            time.sleep(0.5)
            return not self.windows_named(title)
        self.assertTrue(self.wait_until(closed, timeout=30), "the uninstaller did not end")
        self.assertFalse(os.path.exists(self.install_folder), "the program's folder is still there")

        def profile_text():
            with open(profile) as kept:
                return kept.read()
        self.assertTrue(self.wait_until(lambda: "[Jestomat]" not in profile_text(), timeout=30),
                        profile_text())
        self.assertIn("[Another]", profile_text())


if __name__ == "__main__":
    unittest.main()
