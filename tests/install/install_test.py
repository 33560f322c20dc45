"""Installs the build into a temporary DESTDIR and checks what lands there:
every file in the place desktop conventions expect, valid desktop entries, icon
images that are the program's icon enlarged, a manual page that renders
without warnings, the starter data file beside the program and kept by a
second install, and the installed program started through its link showing a
tagline at once on an X server of the test's own.

    install_test.py BUILD_DIR SOURCE_DIR
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

BUILD_DIR, SOURCE_DIR = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))
from data_file import data_file_of, starter_taglines, taglines_in  # noqa: E402
from program_under_test import LinuxBuild, ProgramUnderTest  # noqa: E402
from x_server import XServer  # noqa: E402

PREFIX = "/usr"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
# Each icon size is drawn from the icon's largest image that divides it.
ICON_SOURCES = {16: 16, 32: 32, 48: 16, 64: 32, 128: 32, 256: 32}

EXPECTED_FILES = {
    "bin/jestomat",
    "lib/jestomat/jestomat",
    "lib/jestomat/TAGLINES.TAG",
    "share/man/man1/jestomat.1",
    "share/applications/jestomat.desktop",
    "share/metainfo/io.github.jestomat.jestomat.metainfo.xml",
    "share/jestomat/autostart/jestomat.desktop",
    "share/jestomat/starter-taglines.txt",
    *(f"share/icons/hicolor/{n}x{n}/apps/jestomat.png" for n in ICON_SIZES),
}


def read_rgba_png(path):
    """The rows of an 8-bit RGBA PNG as lists of (r, g, b, a)."""
    with open(path, "rb") as source:
        data = source.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG"
    position, compressed = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 6), f"{path} is not 8-bit RGBA"
        elif kind == b"IDAT":
            compressed += body
        position += 12 + length
    raw = zlib.decompress(compressed)
    stride, rows, previous = width * 4, [], bytearray(width * 4)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            up = previous[i]
            up_left = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                row[i] = (row[i] + predictor) & 0xFF
        rows.append([tuple(row[x * 4:x * 4 + 4]) for x in range(width)])
        previous = row
    return rows


class InstalledTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.mkdtemp(prefix="jestomat-install-")
        cls.destdir = os.path.join(cls.temp, "destdir")
        cls.install()
        cls.root = cls.destdir + PREFIX

    @classmethod
    def install(cls):
        done = subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", PREFIX],
                              env=dict(os.environ, DESTDIR=cls.destdir),
                              capture_output=True, text=True, timeout=60)
        if done.returncode != 0:
            raise AssertionError(f"cmake --install failed: {done.stdout}{done.stderr}")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.temp)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def test_every_file_and_nothing_else(self):
        installed = set()
        for folder, _, files in os.walk(self.destdir):
            installed.update(os.path.relpath(os.path.join(folder, f), self.root) for f in files)
        self.assertEqual(installed, EXPECTED_FILES)
        self.assertEqual(os.readlink(self.path("bin/jestomat")), "../lib/jestomat/jestomat")
        self.assertTrue(os.access(self.path("lib/jestomat/jestomat"), os.X_OK))
        with open(self.path("lib/jestomat/jestomat"), "rb") as program:
            self.assertEqual(program.read(4), b"\x7fELF")
        for relative, source in [("share/man/man1/jestomat.1", "docs/jestomat.1"),
                                 ("share/jestomat/starter-taglines.txt", "data/starter-taglines.txt")]:
            with self.subTest(relative), open(self.path(relative), "rb") as installed_file, \
                    open(os.path.join(SOURCE_DIR, source), "rb") as original:
                self.assertEqual(installed_file.read(), original.read())

    def test_data_file_is_the_starter_collection_and_a_second_install_keeps_a_changed_one(self):
        data_file = self.path("lib/jestomat/TAGLINES.TAG")
        self.assertEqual(taglines_in(data_file), starter_taglines())
        with open(data_file, "rb") as data:
            original = data.read()
        try:
            with open(data_file, "wb") as out:
                out.write(data_file_of(["my own"]))
            self.install()
            self.assertEqual(taglines_in(data_file), ["my own"])
        finally:
            with open(data_file, "wb") as out:
                out.write(original)

    def test_desktop_entries_are_valid_and_name_what_was_installed(self):
        for relative in ["share/applications/jestomat.desktop",
                         "share/jestomat/autostart/jestomat.desktop"]:
            with self.subTest(relative):
                done = subprocess.run(["desktop-file-validate", self.path(relative)],
                                      capture_output=True, text=True, timeout=30)
                complaints = [line for line in done.stdout.splitlines()
                              if "error:" in line or "warning:" in line]
                self.assertEqual((done.returncode, complaints), (0, []), done.stdout)
                with open(self.path(relative)) as entry:
                    keys = dict(line.rstrip("\n").split("=", 1) for line in entry if "=" in line)
                self.assertEqual(keys["Exec"], "jestomat")
                # A desktop skips an entry whose program is gone, as the
                # autostart entry is once the package is removed and its
                # conffile stays.
                self.assertEqual(keys["TryExec"], keys["Exec"])
                self.assertTrue(os.path.exists(self.path(os.path.join("bin", keys["Exec"]))))
                self.assertEqual(keys["Icon"], "jestomat")

    def test_icons_are_the_program_icon_enlarged(self):
        images = {n: read_rgba_png(self.path(f"share/icons/hicolor/{n}x{n}/apps/jestomat.png"))
                  for n in ICON_SIZES}
        for size, rows in images.items():
            with self.subTest(size=size):
                self.assertEqual((len(rows), len(rows[0])), (size, size))
                source = ICON_SOURCES[size]
                factor = size // source
                shrunk = [row[::factor] for row in rows[::factor]]
                self.assertTrue(shrunk == images[source],
                                f"not the {source}-pixel image enlarged {factor} times")
                self.assertTrue(all(rows[y][x] == shrunk[y // factor][x // factor]
                                    for y in range(size) for x in range(size)),
                                "a pixel is not one of a square block")
                alphas = {pixel[3] for row in rows for pixel in row}
                self.assertEqual(alphas, {0, 255}, "the mask is lost")
        # The 32-pixel image is drawn from the icon's own 32-pixel image, not
        # from the 16-pixel one enlarged.
        self.assertFalse([row[::2] for row in images[32][::2]] == images[16],
                         "the 32-pixel icon is the 16-pixel image enlarged")

    def test_manual_page_renders_without_warnings(self):
        page = self.path("share/man/man1/jestomat.1")
        done = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True,
                              env=dict(os.environ, MANWIDTH="80"), timeout=30)
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        for heading in ["SYNOPSIS", "FILES", "EXIT STATUS", "EXAMPLES"]:
            self.assertIn(heading, done.stdout)
        done = subprocess.run(["lexgrog", page], capture_output=True, text=True, timeout=30)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_installed_program_shows_a_tagline_at_once(self):
        # Started through its link from another folder with no argument, the
        # program finds the starter data file beside its real file.
        elsewhere = os.path.join(self.temp, "elsewhere")
        with XServer() as x:
            program = ProgramUnderTest(InstalledBuild(self.path("bin/jestomat")), x, elsewhere)
            program.start()
            try:
                window = program.window()
                # The tagline window, not an error box of the same caption.
                self.assertEqual(program.geometry(window)[2:], (600, 50))
                x.run("xdotool", "mousemove", "--window", window, "300", "25", "click", "1")
                self.assertEqual(program.wait_exit(), 0, program.error_output())
            finally:
                program.stop()


class InstalledBuild(LinuxBuild):
    """The program where the install put it, started from there."""

    def install(self, folder):
        return self.executable


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
