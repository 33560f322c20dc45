"""One installation of the program for a scenario: the executable in a folder of
its own (the data file lies beside it) and a private profile.

How the program is started and where its profile lies differ between the
builds; a build is described by a small class, the scenarios are shared."""

import os
import shutil
import signal
import subprocess
import time


class LinuxBuild:
    """build/jestomat on our own layer over X11."""

    # Without a window manager our layer raises a covered top-most window
    # itself; Wine leaves stacking to the window manager.
    keeps_topmost_without_window_manager = True

    # When to kill a run after the click that ends it so as to land in its
    # save of a 1.9 MB collection, which writes its temporary file from about
    # 4 to 12 ms after the click starts.
    kill_delays_ms = range(2, 18, 2)

    def __init__(self, executable):
        self.executable = os.path.abspath(executable)

    @property
    def ansi_encoding(self):
        """The code page of the program's text: UTF-8 in a UTF-8 locale,
        Windows-1252 otherwise."""
        for name in ("LC_ALL", "LC_CTYPE", "LANG"):
            value = os.environ.get(name)
            if value:
                return "utf-8" if value.lower().replace("-", "").endswith("utf8") else "cp1252"
        return "cp1252"

    def install(self, folder):
        target = os.path.join(folder, "jestomat")
        shutil.copy2(self.executable, target)
        return target

    def command(self, installed, args):
        return [installed, *args]

    def program_process(self, started):
        """The process id of the program itself: the one started."""
        return started.pid

    def profile_path(self, home):
        return os.path.join(home, ".config", "jestomat", "win.ini")

    def environment(self, home):
        return {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")}

    def session_ends(self):
        """The ways a session ends under the program, by name: what a logout
        or the terminal sends it, and the X server going away."""
        def signalled(number):
            return lambda program: program.process.send_signal(number)
        return {"sigterm": signalled(signal.SIGTERM), "sighup": signalled(signal.SIGHUP),
                "sigint": signalled(signal.SIGINT),
                "lost_display": lambda program: program.x.process.kill()}


class WineBuild:
    """build-win32/jestomat.exe on the real Win32 API, run by Wine in the
    private prefix that scripts/wine-prefix made (WINEPREFIX)."""

    keeps_topmost_without_window_manager = False

    # As for Linux; under Wine the save runs from about 7 to 20 ms after.
    kill_delays_ms = range(4, 28, 3)
    WINE_RUN = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "wine-run")

    # Wine's code page for an English or C locale, whatever its character set.
    ansi_encoding = "cp1252"

    def __init__(self, executable):
        self.executable = os.path.abspath(executable)
        self.prefix = os.environ["WINEPREFIX"]

    def install(self, folder):
        target = os.path.join(folder, "jestomat.exe")
        shutil.copy2(self.executable, target)
        return target

    def command(self, installed, args):
        return [os.path.abspath(self.WINE_RUN), installed, *args]

    def program_process(self, started):
        """The process id of the Windows program itself: the process below the
        one started whose command line names the installed executable."""
        pending = [started.pid]
        while pending:
            parent = pending.pop()
            # Any of them may end meanwhile.
            try:
                for task in os.listdir(f"/proc/{parent}/task"):
                    with open(f"/proc/{parent}/task/{task}/children") as children:
                        pending += [int(child) for child in children.read().split()]
                with open(f"/proc/{parent}/cmdline", "rb") as cmdline:
                    if parent != started.pid and b"jestomat.exe" in cmdline.read():
                        return parent
            except FileNotFoundError:
                continue
        return None

    def profile_path(self, home):
        return os.path.join(self.prefix, "drive_c", "windows", "win.ini")

    def environment(self, home):
        return {"WINEPREFIX": self.prefix}

    def session_ends(self):
        """Wine's end of the session, as a Windows logoff: every program gets
        WM_QUERYENDSESSION and WM_ENDSESSION and is then ended."""
        def end_session(program):
            subprocess.run([os.path.abspath(self.WINE_RUN), "wineboot", "--end-session", "--force"],
                           env=program.x.env(self.environment(program.home)), check=True, timeout=60,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return {"end_session": end_session}


def build_under_test():
    """The build named by the environment: JESTOMAT_PROGRAM is the executable,
    JESTOMAT_BUILD says how it runs (linux, the default, or wine)."""
    builds = {"linux": LinuxBuild, "wine": WineBuild}
    return builds[os.environ.get("JESTOMAT_BUILD", "linux")](os.environ["JESTOMAT_PROGRAM"])


class ProgramUnderTest:
    def __init__(self, build, x_server, folder):
        self.build = build
        self.x = x_server
        self.folder = folder
        self.home = os.path.join(folder, "home")
        os.makedirs(self.home, exist_ok=True)
        self.installed = build.install(folder)
        self.process = None
        # Variables of the environment that a scenario sets besides.
        self.environment = {}

    @property
    def data_file(self):
        return os.path.join(self.folder, "TAGLINES.TAG")

    @property
    def profile(self):
        return self.build.profile_path(self.home)

    def write_profile(self, text):
        os.makedirs(os.path.dirname(self.profile), exist_ok=True)
        with open(self.profile, "w", newline="") as out:
            out.write(text)

    def read_profile(self):
        with open(self.profile, newline="") as source:
            return source.read()

    def start(self, *args):
        with open(os.path.join(self.folder, "stderr.log"), "wb") as log:
            self.process = subprocess.Popen(
                self.build.command(self.installed, args), cwd=self.folder,
                env=self.x.env({**self.build.environment(self.home), **self.environment}),
                stdout=subprocess.DEVNULL, stderr=log)
        return self.process

    def error_output(self):
        with open(os.path.join(self.folder, "stderr.log"), "rb") as log:
            return log.read().decode(errors="replace")

    def wait_exit(self, timeout=20):
        try:
            self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise AssertionError("the program did not end")
        return self.process.returncode

    def kill(self):
        """Ends the program at once with SIGKILL, as a crash or a power cut
        would, and waits for what started it."""
        pid = self.build.program_process(self.process)
        if pid is not None:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.process.wait(timeout=20)

    def another_run(self):
        """A second run of the same installation, with the same data file and
        profile; started with start() like the first."""
        other = ProgramUnderTest.__new__(ProgramUnderTest)
        other.__dict__.update(self.__dict__)
        other.process = None
        return other

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def window(self, name="Jestomat", timeout=20):
        """The X id of the visible window with that exact name, once it shows."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.x.run("xdotool", "search", "--onlyvisible", "--name", f"^{name}$",
                               check=False).split()
            if found:
                return found[0]
            if self.process.poll() is not None:
                raise AssertionError(f"the program ended with {self.process.returncode} "
                                     f"before its window showed: {self.error_output()!r}")
            time.sleep(0.05)
        raise AssertionError(f"no visible window named {name!r}")

    def geometry(self, window):
        values = {}
        for line in self.x.run("xdotool", "getwindowgeometry", "--shell", window).split():
            key, _, value = line.partition("=")
            values[key] = int(value)
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]
