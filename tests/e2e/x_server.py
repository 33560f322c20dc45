"""A private Xvfb server for one test run, started and stopped by the test:
the one way the scripts start an X server, with the same command line as the
C++ tests and benchmarks (tests/support/x_server.h)."""

import os
import subprocess
import time


class XServer:
    def __init__(self, width=1024, height=768):
        self.width = width
        self.height = height
        self.process = None
        self.display = None

    def __enter__(self):
        self.start(["Xvfb", "-screen", "0", f"{self.width}x{self.height}x24"])
        return self

    def start(self, command, env=None):
        """Starts the server of `command` on a free display number and waits
        until it accepts connections."""
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            [command[0], "-displayfd", str(write_end)] + command[1:] + ["-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            self.process.kill()
            raise RuntimeError(f"{command[0]} did not start")
        self.display = f":{number}"

    def __exit__(self, *exc):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()

    def env(self, extra=None):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env.update(extra or {})
        return env

    def run(self, *command, check=True):
        """Runs an X client such as xdotool against this server; returns its output."""
        done = subprocess.run(command, env=self.env(), capture_output=True, text=True,
                              timeout=30)
        if check and done.returncode != 0:
            raise RuntimeError(f"{command} failed: {done.stderr}")
        return done.stdout


class TwoMonitorServer(XServer):
    """A screen of two 1024 × 768 monitors side by side, the left one first:
    Xephyr with Xinerama, shown in an Xvfb of its own, since Xvfb itself
    shows one monitor only. Xephyr's RandR would tell of the first monitor
    alone, so it is left out and both builds learn the two from Xinerama."""

    def __init__(self):
        super().__init__(2048, 768)
        self.host = XServer(2100, 800)

    def __enter__(self):
        self.host.__enter__()
        try:
            self.start(["Xephyr", "+xinerama", "-screen", "1024x768+0+0", "-screen", "1024x768+1030+0",
                        "-extension", "RANDR"],
                       env=self.host.env())
        except Exception:
            self.host.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        super().__exit__(*exc)
        self.host.__exit__(*exc)
