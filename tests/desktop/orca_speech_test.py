#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the screen reader Orca says while a person uses the window with the keyboard, on a
virtual display without a window manager, with real key presses (xdotool).

Orca runs with its debug log, which records every utterance ("SPEECH OUTPUT"); the log is a
pseudo-terminal, so that Orca writes it line by line, as it speaks. There is no sound device
here: Orca is pointed at a speech-dispatcher socket that does not exist, and the command that
would start speech-dispatcher there fails, so Orca only logs what it would say.

Orca allows one instance per user on the whole machine: at its start it looks for other
processes named "orca" of the same user, refuses to run beside them, and with --replace kills
them, also those of other tests, of other checkouts, of build roots (chroots) that share this
machine's processes, and a person's own screen reader. So the test's Orca is kept apart both
ways: it runs in a process table of its own (a PID namespace with its own /proc), where it
sees no other instance, and it does not take the name "orca" (its launcher names itself
through the setproctitle module when there is one: the test hands it one that keeps the name
of the Python process), so that no other instance finds it. It starts without --replace.

Orca must say, in this order: the window's title, field a (the focus at start); after the
coefficients are typed and "Lösung" has the focus, its name; after Space on it, the results
(discriminant, x1, x2, verdict, each by its name) while the focus stays on the button; with
a = 0, the hint box's text; after Enter, "Lösung" again. The whole transcript is printed.

Usage: orca_speech_test.py PATH_TO_VELMOR
Exit code 0: passed; 1: failed, also when a tool it needs is not installed.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import tty

sys.dont_write_bytecode = True
sys.stdout.reconfigure(line_buffering=True)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from virtual_desktop import DesktopError, VirtualDesktop  # noqa: E402
from waiting import StepFailure  # noqa: E402

TIMEOUT = 20
TOOLS = ("orca", "xdotool", "unshare", "false")


# Stands in for the setproctitle module in the test's Orca, whose launcher would otherwise
# name its process "orca" with prctl.
KEEP_NAME_MODULE = """\
def setproctitle(title):
    pass
"""


def in_own_process_table(argv):
    """`argv` run as the first process of a PID namespace with its own /proc, killed when the
    test ends. Root (CI runs in a chroot, where a user namespace is refused) needs none;
    anybody else gets a user namespace that maps their own user to itself, so that the
    D-Bus and X servers outside still see the same user."""
    prefix = ["unshare", "--pid", "--mount-proc", "--kill-child=SIGKILL"]
    if os.geteuid() != 0:
        prefix.append("--map-current-user")
    return prefix + ["--"] + argv


def process_names(pid):
    """The names (/proc/PID/comm) of `pid` and its descendants."""
    names, stack = [], [pid]
    while stack:
        current = stack.pop()
        try:
            with open(f"/proc/{current}/comm", encoding="utf-8") as comm:
                names.append(comm.read().strip())
            with open(f"/proc/{current}/task/{current}/children", encoding="ascii") as children:
                stack.extend(int(child) for child in children.read().split())
        except OSError:
            continue
    return names


class Transcript:
    """The utterances in Orca's debug log, read as they come. The log is the far end of a
    pseudo-terminal (`path`): a program writes a file that is a terminal line by line, any
    other file in blocks, which would hold back what was said."""

    def __init__(self):
        self._master, self._slave = os.openpty()
        tty.setraw(self._slave)
        self.path = os.ttyname(self._slave)
        self._log = b""
        self._lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()
        self.heard = 0  # utterances already matched
        self.speaker = None  # the Orca process, once started
        self.speaker_errors = None  # the file its standard error goes to

    def _read(self):
        while True:
            try:
                chunk = os.read(self._master, 65536)
            except OSError:
                return
            if not chunk:
                return
            with self._lock:
                self._log += chunk

    def utterances(self):
        with self._lock:
            log = self._log.decode("utf-8", errors="replace")
        return re.findall(r"SPEECH OUTPUT: '(.*?)'", log)

    def wait_for(self, pattern, what):
        """Waits until an utterance after the last one matched contains `pattern`."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            said = self.utterances()
            for index in range(self.heard, len(said)):
                if pattern in said[index]:
                    self.heard = index + 1
                    return said[index]
            if self.speaker is not None and self.speaker.poll() is not None:
                # unshare reports a child killed by SIGKILL as "sigprocmask unblock failed".
                raise StepFailure(f"Orca ended (exit status {self.speaker.returncode}) before it said {what} "
                                  f"({pattern!r}); it said after the last match: {said[self.heard:]}; "
                                  f"its errors: {self._errors()}")
            if time.monotonic() >= deadline:
                raise StepFailure(f"Orca did not say {what} ({pattern!r}); it said after the last match: "
                                  f"{said[self.heard:]}")
            time.sleep(0.1)

    def _errors(self):
        try:
            with open(self.speaker_errors, "rb") as errors:
                text = errors.read().decode("utf-8", errors="replace").strip()
        except (OSError, TypeError):
            return "(none kept)"
        return " / ".join(text.splitlines()[-5:]) or "(none)"


def play(desktop, program_path, folder):
    from atspi_sessions_test import announce_screen_reader
    announce_screen_reader()
    env = desktop.env
    heard = Transcript()
    home = os.path.join(folder, "home")
    os.mkdir(home)
    modules = os.path.join(folder, "python")
    os.mkdir(modules)
    with open(os.path.join(modules, "setproctitle.py"), "w", encoding="utf-8") as module:
        module.write(KEEP_NAME_MODULE)
    orca_env = {k: v for k, v in env.items()
                if not k.startswith(("XDG_CONFIG_", "XDG_DATA_", "XDG_CACHE_", "PYTHON"))}
    orca_env.update(HOME=home, LANG="C.UTF-8", PYTHONPATH=modules,
                    SPEECHD_ADDRESS="unix_socket:" + os.path.join(folder, "no-speech-dispatcher"),
                    SPEECHD_CMD=shutil.which("false"))
    heard.speaker_errors = os.path.join(folder, "orca-errors")
    # Orca's launcher is a Python script; run by its interpreter, the process is named after
    # the interpreter rather than the script.
    launcher = shutil.which("orca")
    with open(launcher, "rb") as script:
        interpreter = script.readline().decode(errors="replace")[2:].split()
    if not interpreter:
        raise StepFailure(f"{launcher} is not a script that names its interpreter")
    orca = [*interpreter, launcher, "-u", os.path.join(home, "orca-settings"), "--debug-file", heard.path]
    with open(heard.speaker_errors, "wb") as errors:
        heard.speaker = desktop.spawn(in_own_process_table(orca), env=orca_env,
                                      stdout=errors, stderr=subprocess.STDOUT)
    heard.wait_for("Screen reader on", "that it is on")
    names = process_names(heard.speaker.pid)
    if "orca" in names:
        raise StepFailure(f"the test's Orca took the name \"orca\" (its processes: {names}): any other Orca "
                          "of this user would kill it or refuse to run")

    def keys(*names):
        subprocess.run(["xdotool", "key", "--delay", "120", *names], env=env, check=True)

    def type_text(text):
        subprocess.run(["xdotool", "type", "--delay", "120", "--", text], env=env, check=True)

    subprocess.run(["xdotool", "mousemove", "1270", "1010"], env=env, check=True)
    program = desktop.spawn([program_path], env=dict(env, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8"),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        heard.wait_for("Quadratische Gleichung frame", "the window's title")
        heard.wait_for("a text", "field a, where the focus starts")
        for text in ("1", "-3"):
            type_text(text)
            keys("Tab")
        type_text("2")
        keys("Tab")
        heard.wait_for("Lösung push button", "the button that took the focus")
        keys("space")
        heard.wait_for("Diskriminante = 0.2500; x1 = 2.0000; x2 = 1.0000; Ergebnis = genau 2 Lösungen",
                       "the results after the solve")
        keys("shift+Tab", "shift+Tab", "shift+Tab")
        heard.wait_for("a text", "field a again")
        type_text("0")
        keys("Tab", "Tab", "Tab")
        heard.wait_for("Lösung push button", "the button")
        keys("space")
        heard.wait_for("a muss ungleich Null sein!", "the hint box's text")
        keys("Return")
        heard.wait_for("Lösung push button", "the button, where the focus returns after the box")
    finally:
        print("Orca said:\n" + "\n".join(f"  {line}" for line in heard.utterances()))
        if program.poll() is None:
            program.kill()
            program.wait()


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print(f"FAIL  not installed: {', '.join(missing)} (scripts/install-deps installs them)")
        return 1
    with tempfile.TemporaryDirectory(prefix="velmor-orca-") as folder:
        try:
            with VirtualDesktop() as desktop:
                play(desktop, os.path.abspath(argv[1]), folder)
        except DesktopError as error:
            print(f"FAIL  the desktop did not start: {error}")
            return 1
        except (StepFailure, subprocess.SubprocessError, OSError, ImportError) as failure:
            print(f"FAIL  {type(failure).__name__}: {failure}")
            return 1
    print("ok    Orca follows the window and says the results")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
