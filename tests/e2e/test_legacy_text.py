"""Text in the user's language in the real program: a collection written on a
Russian or Greek Windows (Windows-1251, Windows-1253 bytes) drawn in a UTF-8
locale of that language exactly as its UTF-8 twin, and a tagline of eighty
Cyrillic letters typed into the Add dialog and stored whole: in UTF-8 by the
Linux program, in Windows-1251 by the Windows one under Wine."""

import os
import sys
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(__file__))

import screen  # noqa: E402
from data_file import SIGNATURE, taglines_in  # noqa: E402
from program_under_test import LinuxBuild  # noqa: E402
from scenario import CLIENT_LEFT, CLIENT_TOP, Scenario  # noqa: E402

RUSSIAN = "Привет, мир! Съешь же ещё этих мягких булок"
GREEK = "Γειά σου, κόσμε! Ξεσκεπάζω την ψυχοφθόρα"


def data_file_holding(tagline_bytes):
    return SIGNATURE + (1).to_bytes(4, "little") + tagline_bytes + b"\0"


class LegacyText(Scenario):
    def setUp(self):
        super().setUp()
        self.program.write_profile("[Jestomat]\nDelay=None\n")

    def ansi_encoding(self):
        """The code page of the program's text in a Russian UTF-8 locale."""
        return "utf-8" if isinstance(self.program.build, LinuxBuild) else "cp1251"

    def start_in(self, locale, tagline_bytes=None):
        """Starts the program in a locale of that name (which the machine need
        not have: the program reads the code page from the name)."""
        if tagline_bytes is not None:
            with open(self.program.data_file, "wb") as out:
                out.write(data_file_holding(tagline_bytes))
        with mock.patch.dict(os.environ, {"LC_ALL": locale}):
            self.program.start()
        return self.wait_for_tagline_window()

    def add_tagline_after_a_warm_up(self, window, text):
        """Adds a tagline as add_tagline does, with its first letter typed
        and erased first: Wine may miss the first key that xdotool maps to
        a letter beyond the keyboard's."""
        self.open_menu(window)
        self.x.run("xdotool", "key", "a")
        dialog = self.program.window(name="Add Tagline")
        self.wait_for_focus(dialog)
        self.x.run("xdotool", "type", "--delay", "20", text[0])
        self.x.run("xdotool", "key", "--delay", "20", "BackSpace")
        self.x.run("xdotool", "type", "--delay", "20", text)
        self.x.run("xdotool", "key", "Return")
        self.wait_gone(dialog)

    def drawn_in(self, locale, tagline_bytes):
        """The rows of the tagline window's text box as one run draws them."""
        window = self.start_in(locale, tagline_bytes)
        shot = screen.take(self.x)
        box = [shot.pixels[CLIENT_TOP + y][CLIENT_LEFT:CLIENT_LEFT + 600] for y in range(20, 44)]
        self.close_and_wait(window)
        return box

    def check_drawn_as_twin(self, locale, text, code_page):
        # The Windows program reads its data file in Wine's ANSI code page
        # alone: a UTF-8 twin is no file of its own.
        if not isinstance(self.program.build, LinuxBuild):
            self.skipTest("the UTF-8 code page is the Linux program's")
        legacy = text.encode(code_page)
        drawn = self.drawn_in(locale, legacy)
        self.assertEqual(drawn, self.drawn_in(locale, text.encode("utf-8")),
                         f"{code_page} drawn otherwise than UTF-8 in {locale}")
        self.assertNotEqual(drawn, self.drawn_in("en_US.UTF-8", legacy),
                            "the language's code page made no difference")

    def test_a_russian_collection_is_drawn_as_its_utf8_twin(self):
        self.check_drawn_as_twin("ru_RU.UTF-8", RUSSIAN, "cp1251")

    def test_a_greek_collection_is_drawn_as_its_utf8_twin(self):
        self.check_drawn_as_twin("el_GR.UTF-8", GREEK, "cp1253")

    def test_eighty_cyrillic_letters_are_stored_whole(self):
        window = self.start_in("ru_RU.UTF-8", "Привет".encode(self.ansi_encoding()))
        letters = ("абвгдежзийклмнопрстуфхцчшщъыьэюя" * 3)[:81]
        self.add_tagline_after_a_warm_up(window, letters)
        self.close_and_wait(window)
        self.assertEqual(taglines_in(self.program.data_file, self.ansi_encoding()), ["Привет", letters[:80]])


if __name__ == "__main__":
    unittest.main()
