"""The Debian package unpacked into a folder of its own, its program run from
there on an X server of the test's own as a user who may not write that
folder: the first run shows a starter tagline, a tagline added through the
menu lands in the user's own copy of the collection, the next run works on
that copy, and the packaged data file stays as it was.

    JESTOMAT_DEB=build-deb/jestomat_VERSION_ARCH.deb python3 -m unittest -v test_unpacked_deb
(run from this folder; CI runs it as root, which then runs the program as
nobody)"""

import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))

from data_file import starter_taglines, taglines_in  # noqa: E402
from program_under_test import LinuxBuild  # noqa: E402
from scenario import Scenario  # noqa: E402

DEB = os.path.abspath(os.environ["JESTOMAT_DEB"])
# Who runs the program when the test runs as root: nobody, who may write
# neither the unpacked folder nor anything else of the test's.
NOBODY = 65534


class PackagedBuild(LinuxBuild):
    """The program where the package puts it, under the unpacked root, started
    through /usr/bin/jestomat by a user who may not write that folder."""

    def __init__(self, root):
        super().__init__(os.path.join(root, "usr", "bin", "jestomat"))
        self.as_nobody = os.geteuid() == 0

    def install(self, folder):
        return self.executable

    def command(self, installed, args):
        if not self.as_nobody:
            return [installed, *args]
        return ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups",
                installed, *args]

    def environment(self, home):
        return {**super().environment(home), "XDG_DATA_HOME": os.path.join(home, ".local", "share")}


class UnpackedPackage(Scenario):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.mkdtemp(prefix="jestomat-deb-")
        os.chmod(cls.temp, 0o755)
        cls.root = os.path.join(cls.temp, "root")
        subprocess.run(["dpkg-deb", "--extract", DEB, cls.root], check=True)
        cls.program_folder = os.path.join(cls.root, "usr", "lib", "jestomat")
        # Not writable by its owner either, for a run that is not root's.
        os.chmod(cls.program_folder, 0o555)

    @classmethod
    def tearDownClass(cls):
        os.chmod(cls.program_folder, 0o755)
        shutil.rmtree(cls.temp)

    def build_under_test(self):
        return PackagedBuild(self.root)

    def setUp(self):
        super().setUp()
        os.chmod(self.folder.name, 0o755)
        if self.program.build.as_nobody:
            os.chown(self.program.home, NOBODY, NOBODY)

    def test_changes_go_to_the_users_copy_and_the_packaged_file_stays(self):
        packaged = os.path.join(os.path.realpath(self.program_folder), "TAGLINES.TAG")
        with open(packaged, "rb") as data:
            packaged_digest = hashlib.sha256(data.read()).hexdigest()
        users_copy = os.path.join(self.program.home, ".local", "share", "jestomat",
                                  "VirtualStore", packaged.lstrip("/"))
        starter = starter_taglines()

        self.program.start()
        window = self.wait_for_tagline_window()
        self.add_tagline(window, "Added by nobody")
        self.close_and_wait(window)
        self.assertEqual(taglines_in(users_copy), starter + ["Added by nobody"])

        # The next run shows a tagline of the user's copy: the one it deletes
        # is gone from that copy, and the tagline added before is still there
        # unless it was the one shown.
        self.program.start()
        window = self.wait_for_tagline_window()
        self.delete_shown_tagline(window)
        self.close_and_wait(window)
        left = taglines_in(users_copy)
        self.assertEqual(len(left), len(starter))
        deleted = [t for t in starter + ["Added by nobody"] if t not in left]
        self.assertEqual(len(deleted), 1, "not one tagline of the user's copy deleted")

        with open(packaged, "rb") as data:
            self.assertEqual(hashlib.sha256(data.read()).hexdigest(), packaged_digest)


if __name__ == "__main__":
    unittest.main()
