"""Runs a command on a private Xvfb server of its own with the openbox
window manager, both started for it and stopped after it, and ends with the
command's exit code:
    run_on_x_server.py COMMAND [ARGUMENTS...]
For the test programs that show windows, such as the Windows build's whole
runs under Wine, which waits for a window manager to let go of each window
that it hides: without one, every closed dialog would hold it for seconds."""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))

from x_server import XServer  # noqa: E402


def start_openbox(x, folder):
    """Starts openbox and waits until it runs its start-up command, which it
    does once it manages the screen."""
    ready = os.path.join(folder, "openbox-ready")
    manager = subprocess.Popen(["openbox", "--startup", f"touch {ready}"], env=x.env(),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 20
    while not os.path.exists(ready):
        if manager.poll() is not None or time.monotonic() > deadline:
            manager.kill()
            raise RuntimeError("openbox did not start")
        time.sleep(0.02)
    return manager


def main(command):
    with XServer() as x, tempfile.TemporaryDirectory() as folder:
        manager = start_openbox(x, folder)
        try:
            return subprocess.run(command, env=x.env()).returncode
        finally:
            manager.terminate()
            manager.wait(timeout=10)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
