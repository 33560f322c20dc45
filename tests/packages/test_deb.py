"""The Debian packages: lintian finds no error and no warning in the source
package or the package file; the package file holds the files it should and
nothing else, and it carries the project's version and the dependencies the
program needs.

    JESTOMAT_DSC=build-deb/jestomat_VERSION.dsc JESTOMAT_DEB=build-deb/jestomat_VERSION_ARCH.deb \
        python3 -m unittest -v test_deb
(run from this folder)"""

import os
import re
import subprocess
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
DSC = os.path.abspath(os.environ["JESTOMAT_DSC"])
DEB = os.path.abspath(os.environ["JESTOMAT_DEB"])
ICON_SIZES = (16, 32, 48, 64, 128, 256)
EXPECTED_FILES = {
    "usr/lib/jestomat/jestomat",
    "usr/lib/jestomat/TAGLINES.TAG",
    "usr/share/man/man1/jestomat.1.gz",
    "usr/share/applications/jestomat.desktop",
    "usr/share/metainfo/io.github.jestomat.jestomat.metainfo.xml",
    "etc/xdg/autostart/jestomat.desktop",
    "usr/share/jestomat/starter-taglines.txt",
    "usr/share/doc/jestomat/copyright",
    "usr/share/doc/jestomat/changelog.gz",
    *(f"usr/share/icons/hicolor/{n}x{n}/apps/jestomat.png" for n in ICON_SIZES),
}
EXPECTED_LINKS = {"usr/bin/jestomat": "../lib/jestomat/jestomat"}


def project_version():
    with open(os.path.join(SOURCE_DIR, "CMakeLists.txt")) as cmake:
        return re.search(r"project\(Jestomat VERSION ([0-9.]+)", cmake.read()).group(1)


class PackageFile(unittest.TestCase):
    def test_lintian_reports_no_error_and_no_warning(self):
        for package in [DSC, DEB]:
            with self.subTest(os.path.basename(package)):
                done = subprocess.run(["lintian", package], capture_output=True, text=True,
                                      timeout=300)
                reported = [line for line in done.stdout.splitlines() if line[:2] in ("E:", "W:")]
                self.assertEqual((done.returncode, reported), (0, []), done.stdout + done.stderr)

    def test_every_file_in_its_place_and_nothing_else(self):
        listing = subprocess.run(["dpkg-deb", "--contents", DEB], capture_output=True,
                                 text=True, check=True).stdout
        files, links = set(), {}
        for line in listing.splitlines():
            mode, _, _, _, _, path = line.split(None, 5)
            path = path[2:]  # without the leading "./"
            if mode.startswith("l"):
                path, _, target = path.partition(" -> ")
                links[path] = target
            elif mode.startswith("-"):
                files.add(path)
        self.assertEqual(files, EXPECTED_FILES)
        self.assertEqual(links, EXPECTED_LINKS)

    def test_version_and_dependencies(self):
        def field(name):
            return subprocess.run(["dpkg-deb", "--field", DEB, name], capture_output=True,
                                  text=True, check=True).stdout.strip()
        self.assertEqual(field("Version"), project_version())
        depends = [d.split()[0] for d in field("Depends").split(", ")]
        # The libraries come from the program's own links; the font, and
        # FreeType and fontconfig, which the program opens only when it
        # needs them, are named.
        for package in ["libc6", "libx11-6", "libfreetype6", "fonts-dejavu-core", "libfontconfig1"]:
            self.assertIn(package, depends)
        # The program uses the system's C++ runtime.
        self.assertIn("libstdc++6", depends)


if __name__ == "__main__":
    unittest.main()
