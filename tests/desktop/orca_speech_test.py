#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the screen reader Orca says while a person uses the window with the keyboard, on a
virtual display without a window manager, with real key presses (xdotool).

Orca runs with its debug log, which records every utterance ("SPEECH OUTPUT"); the log is a
pseudo-terminal, so that Orca writes it line by line, as it speaks. There is no sound device
here: speech-dispatcher, started by Orca on demand, would block Orca after its
first utterances, so Orca is pointed at a speech-dispatcher socket that does not exist and
only logs what it would say.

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
TOOLS = ("orca", "xdotool")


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
            if time.monotonic() >= deadline:
                raise StepFailure(f"Orca did not say {what} ({pattern!r}); it said after the last match: "
                                  f"{said[self.heard:]}")
            time.sleep(0.1)


def play(desktop, program_path, folder):
    from atspi_sessions_test import announce_screen_reader
    announce_screen_reader()
    env = desktop.env
    heard = Transcript()
    home = os.path.join(folder, "home")
    os.mkdir(home)
    orca_env = dict(env, HOME=home, LANG="C.UTF-8",
                    SPEECHD_ADDRESS="unix_socket:" + os.path.join(folder, "no-speech-dispatcher"))
    desktop.spawn(["orca", "--replace", "-u", os.path.join(home, "orca-settings"), "--debug-file", heard.path],
                  env=orca_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    heard.wait_for("", "anything at its start")

    def keys(*names):
        subprocess.run(["xdotool", "key", "--delay", "120", *names], env=env, check=True)

    def type_text(text):
        subprocess.run(["xdotool", "type", "--delay", "120", "--", text], env=env, check=True)

    subprocess.run(["xdotool", "mousemove", "1270", "1010"], env=env, check=True)
    program = desktop.spawn([program_path], env=dict(env, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8"),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        heard.wait_for("Quadratische Gleichung", "the window's title")
        heard.wait_for("a ", "field a, where the focus starts")
        for text in ("1", "-3"):
            type_text(text)
            keys("Tab")
        type_text("2")
        keys("Tab")
        heard.wait_for("Lösung", "the button that took the focus")
        keys("space")
        heard.wait_for("Diskriminante = 0.2500; x1 = 2.0000; x2 = 1.0000; Ergebnis = genau 2 Lösungen",
                       "the results after the solve")
        keys("shift+Tab", "shift+Tab", "shift+Tab")
        heard.wait_for("a ", "field a again")
        type_text("0")
        keys("Tab", "Tab", "Tab")
        heard.wait_for("Lösung", "the button")
        keys("space")
        heard.wait_for("a muss ungleich Null sein!", "the hint box's text")
        keys("Return")
        heard.wait_for("Lösung", "the button, where the focus returns after the box")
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
