"""The portable zip of the Windows program: one folder holding the program as
built, the starter collection as its data file, and a read-me and the licence
with Windows line ends, and nothing else.

    JESTOMAT_ZIP=build-windows-packages/jestomat-VERSION-windows.zip python3 -m unittest -v test_windows_zip
(run from this folder)"""

import os
import sys
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tests", "e2e"))

from data_file import taglines_in  # noqa: E402

ZIP = os.path.abspath(os.environ["JESTOMAT_ZIP"])


class PortableZip(unittest.TestCase):
    def test_the_program_its_starter_collection_and_a_read_me(self):
        with zipfile.ZipFile(ZIP) as archive:
            files = {info.filename: archive.read(info) for info in archive.infolist()
                     if not info.is_dir()}
        self.assertEqual(set(files), {"Jestomat/jestomat.exe", "Jestomat/TAGLINES.TAG",
                                      "Jestomat/README.txt", "Jestomat/LICENSE.txt"})
        with open(os.path.join(SOURCE_DIR, "build-win32", "jestomat.exe"), "rb") as built:
            self.assertEqual(files["Jestomat/jestomat.exe"], built.read())
        with open(os.path.join(SOURCE_DIR, "build", "data", "TAGLINES.TAG"), "rb") as starter:
            self.assertEqual(files["Jestomat/TAGLINES.TAG"], starter.read())
        self.assertTrue(taglines_in(os.path.join(SOURCE_DIR, "build", "data", "TAGLINES.TAG")))
        for name in ["Jestomat/README.txt", "Jestomat/LICENSE.txt"]:
            text = files[name]
            self.assertEqual(text.count(b"\n"), text.count(b"\r\n"), f"{name}: a line without CR LF")
        self.assertIn(b"TAGLINES.TAG", files["Jestomat/README.txt"])
        self.assertIn(b"MIT licence", files["Jestomat/README.txt"])
        with open(os.path.join(SOURCE_DIR, "LICENSE"), "rb") as licence:
            self.assertEqual(files["Jestomat/LICENSE.txt"], licence.read().replace(b"\n", b"\r\n"))


if __name__ == "__main__":
    unittest.main()
