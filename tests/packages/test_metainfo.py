"""The software centres' metainfo: appstreamcli finds nothing to say of it,
even pedantically; its releases are those of debian/changelog; it names the
menu entry and the program that entry starts, and the licence of LICENSE.

    python3 -m unittest -v test_metainfo
(run from this folder)"""

import email.utils
import os
import subprocess
import unittest
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
METAINFO = os.path.join(SOURCE_DIR, "data", "io.github.jestomat.jestomat.metainfo.xml")


def changelog_releases():
    """(version, date as YYYY-MM-DD) of every debian/changelog entry, newest first."""
    done = subprocess.run(["dpkg-parsechangelog", "-l", os.path.join(SOURCE_DIR, "debian", "changelog"),
                           "--all", "--format", "rfc822"],
                          capture_output=True, text=True, check=True)
    releases = []
    for stanza in done.stdout.strip().split("\n\n"):
        fields = dict(line.split(": ", 1) for line in stanza.splitlines() if ": " in line
                      and not line.startswith(" "))
        date = email.utils.parsedate_to_datetime(fields["Date"])
        releases.append((fields["Version"], date.strftime("%Y-%m-%d")))
    return releases


def desktop_entry_keys(path):
    with open(path) as entry:
        return dict(line.rstrip("\n").split("=", 1) for line in entry if "=" in line)


class Metainfo(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.component = ElementTree.parse(METAINFO).getroot()

    def test_validates_pedantically_without_a_remark(self):
        done = subprocess.run(["appstreamcli", "validate", "--pedantic", "--no-net", "--no-color",
                               METAINFO], capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        remarks = [line for line in done.stdout.splitlines() if line[:2] in ("E:", "W:", "I:", "P:")]
        self.assertEqual(remarks, [], done.stdout)

    def test_releases_are_those_of_the_changelog(self):
        releases = [(r.get("version"), r.get("date"))
                    for r in self.component.findall("releases/release")]
        self.assertEqual(releases, changelog_releases())

    def test_names_the_menu_entry_and_the_program_it_starts(self):
        launchable = self.component.find("launchable[@type='desktop-id']").text
        keys = desktop_entry_keys(os.path.join(SOURCE_DIR, "data", launchable))
        self.assertEqual(self.component.find("provides/binary").text, keys["Exec"])
        self.assertEqual(keys["Name"], self.component.find("name").text)

    def test_licence_is_that_of_the_licence_file(self):
        with open(os.path.join(SOURCE_DIR, "LICENSE")) as licence:
            self.assertEqual(licence.readline().strip(), "MIT License")
        self.assertEqual(self.component.find("project_license").text, "MIT")
        self.assertEqual(self.component.find("metadata_license").text, "MIT")


if __name__ == "__main__":
    unittest.main()
