"""The files in which the Linux program keeps its fonts' answers and glyphs,
replaced by what a hostile or broken system leaves in their place: each
start still shows the right window at once, and the file is made anew."""

import os
import shutil
import stat
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))

import screen  # noqa: E402
from data_file import data_file_of  # noqa: E402
from scenario import CLIENT_LEFT, CLIENT_TOP, Scenario  # noqa: E402

TAGLINE = "Kept files are untrusted input, 0123"
KEPT_FILES = ("fontconfig-answers", "system-face-glyphs")
# A start-up takes a few dozen milliseconds; a kept file that makes it
# wait (a FIFO opened without O_NONBLOCK) makes it wait for good.
SHOWS_WITHIN_SECONDS = 1.0


def fifo(path):
    os.mkfifo(path)


def link_to_victim(path):
    os.symlink(os.path.join(os.path.dirname(path), "..", "..", "victim"), path)


def folder(path):
    os.mkdir(path)


def huge_sparse(path):
    with open(path, "wb") as out:
        out.truncate(2 << 30)


def cut_in_half(path, pristine):
    with open(path, "wb") as out:
        out.write(pristine[:len(pristine) // 2])


def one_bit_flipped(path, pristine):
    flipped = bytearray(pristine)
    flipped[len(flipped) * 2 // 3] ^= 0x10
    with open(path, "wb") as out:
        out.write(bytes(flipped))


# What stands in a kept file's place: made from the path alone, or from the
# path and the file's pristine bytes.
HOSTILE = {
    "fifo": lambda path, pristine: fifo(path),
    "link_elsewhere": lambda path, pristine: link_to_victim(path),
    "folder": lambda path, pristine: folder(path),
    "huge_sparse_file": lambda path, pristine: huge_sparse(path),
    "truncated": cut_in_half,
    "bit_flipped": one_bit_flipped,
}


@unittest.skipUnless(os.environ.get("JESTOMAT_BUILD", "linux") == "linux",
                     "only the Linux program keeps font files")
class HostileKeptFontFiles(Scenario):
    def setUp(self):
        super().setUp()
        with open(self.program.data_file, "wb") as out:
            out.write(data_file_of([TAGLINE]))
        self.program.write_profile("[Jestomat]\nDelay=None\n")
        self.cache = os.path.join(self.program.home, ".cache", "jestomat")
        self.victim = os.path.join(self.program.home, "victim")
        with open(self.victim, "w") as out:
            out.write("someone's own file\n")

    def shown_window(self):
        """The window's pixels once it shows its tagline, within the time a
        start-up takes; the run is ended after."""
        started = time.monotonic()
        self.program.start()
        window = self.program.window(timeout=SHOWS_WITHIN_SECONDS)
        self.assertTrue(self.wait_until(lambda: self.tagline_width() > 0, SHOWS_WITHIN_SECONDS),
                        "no tagline shown")
        self.assertLess(time.monotonic() - started, SHOWS_WITHIN_SECONDS + 0.5)
        shot = screen.take(self.x)
        self.close_and_wait(window)
        return [[shot.at(CLIENT_LEFT + x, CLIENT_TOP + y) for x in range(598)] for y in range(48)]

    def state_of(self, name):
        info = os.lstat(os.path.join(self.cache, name))
        return info.st_ino, info.st_mtime_ns, info.st_size

    def test_each_hostile_file_shows_the_right_window_and_is_made_anew(self):
        expected = self.shown_window()
        pristine = {}
        for name in KEPT_FILES:
            with open(os.path.join(self.cache, name), "rb") as kept:
                pristine[name] = kept.read()
        for name in KEPT_FILES:
            path = os.path.join(self.cache, name)
            for case, make in HOSTILE.items():
                with self.subTest(file=name, case=case):
                    for other in KEPT_FILES:
                        with open(os.path.join(self.cache, other), "wb") as kept:
                            kept.write(pristine[other])
                    os.unlink(path)
                    make(path, pristine[name])
                    self.assertEqual(self.shown_window(), expected)
                    self.assertTrue(stat.S_ISREG(os.lstat(path).st_mode), "made anew as a regular file")
                    made = self.state_of(name)
                    self.assertEqual(self.shown_window(), expected)
                    self.assertEqual(self.state_of(name), made, "the file made anew is taken as it is")
                    with open(self.victim) as victim:
                        self.assertEqual(victim.read(), "someone's own file\n", "a link's target stays")
                    if os.path.isdir(path):
                        shutil.rmtree(path)


if __name__ == "__main__":
    unittest.main()
