"""The README's recipe that turns a fortune collection into a collection, run
as written on Debian's fortunes-min, and the list it makes taken by the real
program with CREATE; the manual page gives the same recipe."""

import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))

from data_file import taglines_in  # noqa: E402
from scenario import Scenario  # noqa: E402

SOURCE = os.path.join(os.path.dirname(__file__), "..", "..")
FORTUNES = "/usr/share/games/fortunes/fortunes"
RUN_LINE = "jestomat ~/fortune-taglines.txt CREATE"


def readme_recipe():
    """The lines of the first indented block of the README's section."""
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as readme:
        section = readme.read().split("### Taglines from fortune collections\n", 1)[1]
    block = []
    for line in section.split("\n"):
        if line.startswith("    "):
            block.append(line[4:])
        elif block:
            break
    return block


def manual_recipe():
    """The lines of the example in the manual page's section, as man shows it."""
    shown = subprocess.run(["man", "-E", "ascii", "-l", os.path.join(SOURCE, "docs", "jestomat.1")],
                           env=dict(os.environ, MANWIDTH="200"), capture_output=True, text=True,
                           check=True).stdout
    section = shown.split("\nFORTUNE COLLECTIONS\n", 1)[1]
    block = []
    for line in section.split("\n"):
        if line.startswith(" " * 14):
            block.append(line[14:])
        elif block and line.strip():
            break
    return [line for line in block if line.strip()]


def one_line(entry):
    """An entry as the recipe gives it: each backspace takes away the
    character before it, whitespace runs become one space, control
    characters go."""
    kept = []
    for character in entry:
        if character == "\x08" and kept and kept[-1] != "\x08":
            kept.pop()
        else:
            kept.append(character)
    return "".join(c for c in " ".join("".join(kept).split()) if ord(c) >= 0x20)


def entries_that_fit(path):
    """What the recipe is to give, worked out another way: each entry on one
    line, of at most 60 characters (the file has no wide ones)."""
    with open(path, encoding="utf-8") as fortunes:
        entries = re.split(r"^%\n", fortunes.read(), flags=re.M)
    return [line for line in map(one_line, entries) if line and len(line) <= 60]


def run_recipe(fortune_file, home):
    """Runs the README's recipe on `fortune_file` in place of fortunes-min's;
    gives the lines of the list it made."""
    *pipeline, run_line = readme_recipe()
    assert run_line == RUN_LINE, run_line
    script = "\n".join(pipeline).replace(FORTUNES, fortune_file)
    subprocess.run(["bash", "-euo", "pipefail", "-c", script], env=dict(os.environ, HOME=home),
                   check=True, timeout=60)
    with open(os.path.join(home, "fortune-taglines.txt"), encoding="utf-8") as made:
        lines = made.read().split("\n")
    assert lines.pop() == "", "the list ends with a line end"
    return lines


class FortuneRecipe(unittest.TestCase):
    def test_the_manual_page_gives_the_readme_recipe(self):
        self.assertEqual(manual_recipe(), readme_recipe())

    def test_joins_entries_counts_characters_and_keeps_what_fits(self):
        entries = {
            "Two\n\n\tparagraphs.  \n": "Two paragraphs.",
            "A *__\b\bUN*lucky week, 50%\n": "A *UN*lucky week, 50%",
            "\u00e9" * 60 + "\n": "\u00e9" * 60,           # 60 characters, 120 bytes
            "\u00e9" * 61 + "\n": None,
            "\u4e2d" * 40 + "\n": "\u4e2d" * 40,            # one and a half each
            "\u4e2d" * 41 + "\n": None,
            "\n\n": None,
            "The last entry, without a % line after it\n": "The last entry, without a % line after it",
        }
        with tempfile.TemporaryDirectory() as home:
            fortune_file = os.path.join(home, "cookies")
            with open(fortune_file, "w", encoding="utf-8") as out:
                out.write("%\n".join(entries))
            self.assertEqual(sorted(run_recipe(fortune_file, home)),
                             sorted(line for line in entries.values() if line is not None))


class FortuneCollectionScenarios(Scenario):
    def test_the_recipe_makes_a_collection_of_fortunes_min(self):
        self.assertTrue(os.path.exists(FORTUNES), "needs Debian's fortunes-min (scripts/test installs it)")
        lines = run_recipe(FORTUNES, self.program.home)
        self.assertEqual(sorted(lines), sorted(entries_that_fit(FORTUNES)))
        self.assertIn("Questionable day. Ask somebody something.", lines, "an entry of two paragraphs, joined")
        self.assertIn("Don't Worry, Be Happy. -- Meher Baba", lines, "a quotation and its author, joined")
        self.assertFalse([line for line in lines if any(ord(c) < 0x20 for c in line)], "control characters")

        self.program.start("home/fortune-taglines.txt", "CREATE")
        self.close_and_wait(self.wait_for_tagline_window())
        self.assertEqual(taglines_in(self.program.data_file), lines)


if __name__ == "__main__":
    unittest.main()
