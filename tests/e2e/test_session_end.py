"""The end of the session in the real program: a tagline added with the mouse,
then the session ends in one of the ways the build knows (signals and the X
server going away on Linux, Wine's end of the session); the data file holds
the added tagline and the program ends with 0."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))

from data_file import data_file_of, taglines_in  # noqa: E402
from program_under_test import build_under_test  # noqa: E402
from scenario import Scenario  # noqa: E402


class SessionEndScenarios(Scenario):
    def end_the_session_after_an_add(self, way):
        with open(self.program.data_file, "wb") as out:
            out.write(data_file_of(["first"]))
        self.program.write_profile("[Jestomat]\nDelay=None\n")
        self.program.start()
        self.add_tagline(self.program.window(), "Saved at logout")

        self.program.build.session_ends()[way](self.program)
        self.assertEqual(self.program.wait_exit(), 0, self.program.error_output())
        self.assertEqual(taglines_in(self.program.data_file), ["first", "Saved at logout"])


def _scenario(way):
    return lambda self: self.end_the_session_after_an_add(way)


# One scenario for each way the build under test knows.
for _way in build_under_test().session_ends():
    setattr(SessionEndScenarios, f"test_{_way}_after_an_add_saves_it", _scenario(_way))


if __name__ == "__main__":
    unittest.main()
