"""Runs a command on a private Xvfb server of its own, started for it and
stopped after it, and ends with the command's exit code:
    run_on_x_server.py COMMAND [ARGUMENTS...]
For the test programs that show windows, such as the Windows build's whole
runs under Wine."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))

from x_server import XServer  # noqa: E402


def main(command):
    with XServer() as x:
        return subprocess.run(command, env=x.env()).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
