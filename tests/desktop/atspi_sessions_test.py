#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays sessions on the real window, on a virtual display, through the accessibility
interface (AT-SPI), once under German settings (decimal comma) and once in the C locale.

Each session starts the program, types into the fields, presses the buttons, reads the four
result texts, reads and closes the hint box and the error box, and ends with "Ende" and
exit code 0. The sessions and their expected texts are the table tests/desktop/sessions.tsv,
which the Win32 test driver plays on velmor.exe as well; it names the program's own texts
(core/texts.h) rather than typing them out again.

Usage: atspi_sessions_test.py PATH_TO_VELMOR
Exit code 0: all sessions passed; 1: a session failed, the desktop did not start, or a tool
is not installed (Xvfb, D-Bus, the AT-SPI bindings, the German locale source).
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.stdout.reconfigure(line_buffering=True)  # progress shows as it happens
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from virtual_desktop import DesktopError, MissingTool, VirtualDesktop  # noqa: E402
from waiting import StepFailure, wait_for  # noqa: E402

STEP_TIMEOUT = 10  # seconds for one condition; a whole run takes a few seconds per session
RUN_DEADLINE = 110  # seconds for every session of both locales

SOLVE, NEW, END = "Lösung", "Neue Rechnung", "Ende"
ERROR_MARK = "Fehler"
# The boxes carry the program's title, made from its file name "velmor".
BOX_CAPTION = "velmor"
ESCAPE_KEYSYM = 0xFF1B


# Steps. Each runs against a WindowDriver and raises StepFailure when it sees otherwise.

@dataclass
class Type:
    """Types into the fields that are given, leaves the others as they are."""
    a: str = None
    b: str = None
    c: str = None

    def run(self, window, program):
        for name in ("a", "b", "c"):
            text = getattr(self, name)
            if text is not None:
                window.type_text(name, text)


@dataclass
class Solve:
    """Presses "Lösung" and waits for the four result texts."""
    d: str
    x1: str
    x2: str
    verdict: str

    def run(self, window, program):
        expected = (self.d, self.x1, self.x2, self.verdict)
        if window.result_texts() == expected:
            raise StepFailure(f"the table is wrong: the results already read {expected} before the press")
        window.press(SOLVE)

        def shown():
            if window.open_boxes():
                raise StepFailure(f"a box opened instead of results; screen: {window.describe_screen()}")
            return window.result_texts() == expected
        wait_for(shown, STEP_TIMEOUT, lambda: f"expected results {expected}; screen: {window.describe_screen()}")


# How each box presents itself: the hint box is a plain dialog without an icon, the error
# box an alert with the error icon, which says "Fehler".
BOX_KINDS = {"hint box": ("dialog", []), "error box": ("alert", ["Fehler"])}


def _read_box(window, text, kind):
    box = window.wait_for_box()
    role, icons = BOX_KINDS[kind]
    if (box.modal, box.role, box.caption, box.texts, box.icons, len(box.buttons)) != (
            True, role, BOX_CAPTION, [text], icons, 1):
        raise StepFailure(f"expected the {kind}: modal {role} '{BOX_CAPTION}' saying [{text!r}] with icons "
                          f"{icons} and one button; saw {box.describe()}")
    return box


def _press_behind(window, box, captions, kind):
    """Presses buttons of the main window past the open box: each reads insensitive and
    refuses, and no command starts."""
    for caption in captions:
        window.press_refused(caption)
    _read_box(window, box.texts[0], kind)


def _close_box(window, box, how):
    if how == "Esc":
        window.press_key(ESCAPE_KEYSYM)
    else:
        if box.buttons[0].name != how:
            raise StepFailure(f"the box's button is '{box.buttons[0].name}', not '{how}'")
        window.press_box_button(box)
    window.wait_until_no_box()


@dataclass
class Hint:
    """Presses "Lösung", reads the hint box, presses the buttons `behind` it, closes it (by
    its "OK" or by Esc) and sees a marked "Fehler"."""
    text: str
    close: str = "OK"
    behind: tuple = ()

    def run(self, window, program):
        window.press(SOLVE)
        box = _read_box(window, self.text, "hint box")
        _press_behind(window, box, self.behind, "hint box")
        _close_box(window, box, self.close)
        wait_for(lambda: window.field_texts()[0] == ERROR_MARK, STEP_TIMEOUT,
                 lambda: f"field a should read '{ERROR_MARK}' after the hint; screen: {window.describe_screen()}")


@dataclass
class Error:
    """Presses "Lösung", reads the error box, presses the buttons `behind` it and closes it
    with its one button or by Esc."""
    text: str
    close: str = "button"
    behind: tuple = ()

    def run(self, window, program):
        window.press(SOLVE)
        box = _read_box(window, self.text, "error box")
        _press_behind(window, box, self.behind, "error box")
        if self.close == "Esc":
            _close_box(window, box, "Esc")
        else:
            window.press_box_button(box)
            window.wait_until_no_box()


@dataclass
class Screen:
    """The fields and the result texts read exactly so."""
    a: str
    b: str
    c: str
    d: str
    x1: str
    x2: str
    verdict: str

    def run(self, window, program):
        fields = (self.a, self.b, self.c)
        results = (self.d, self.x1, self.x2, self.verdict)
        wait_for(lambda: window.field_texts() == fields and window.result_texts() == results
                 and not window.open_boxes(), STEP_TIMEOUT,
                 lambda: f"expected fields {fields}, results {results} and no box; "
                         f"screen: {window.describe_screen()}")


EMPTY = Screen("", "", "", "", "", "", "")


@dataclass
class Tree:
    """The window's accessible tree: frame, direct children, labels, named results."""

    def run(self, window, program):
        window.check_tree()


@dataclass
class NewCalculation:
    """Presses "Neue Rechnung"; every field and result text is then empty."""

    def run(self, window, program):
        window.press(NEW)
        EMPTY.run(window, program)


@dataclass
class End:
    """Presses "Ende": the program ends at once with exit code 0."""

    def run(self, window, program):
        window.press(END)
        try:
            code = program.wait(STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise StepFailure(f"still running {STEP_TIMEOUT} s after '{END}'; screen: {window.describe_screen()}")
        if code != 0:
            raise StepFailure(f"exit code {code} after '{END}', expected 0")


@dataclass
class Session:
    name: str
    steps: list = field(default_factory=list)


SESSION_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sessions.tsv")
TEXTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "core", "texts.h")


def program_texts(path=TEXTS):
    """The program's texts by their names in core/texts.h ("command_texts::kTwoRoots"): each
    row `X(space, kName, "..." ...)` of its list, adjacent literals joined."""
    with open(path, encoding="utf-8") as header:
        source = re.sub(r"/\*.*?\*/", "", header.read().replace("\\\n", "\n"), flags=re.S)
    literal = r'"(?:[^"\\]|\\.)*"'
    texts = {}
    for space, name, literals in re.findall(rf"\bX\(([\w:]+), (k\w+), ((?:\s*{literal})+)\)", source):
        joined = "".join(part[1:-1] for part in re.findall(literal, literals))
        texts[f"{space}::{name}"] = re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)),
                                          joined)
    return texts


def sessions(sep, path=SESSION_TABLE):
    """The table of sessions that both platforms play (sessions.tsv, whose head describes
    its lines), with the locale's decimal symbol `sep` and the program's texts put in."""
    other = "." if sep == "," else ","
    texts = program_texts()

    def named(match):
        if match.group(1) not in texts:
            raise ValueError(f"{path}: no text {match.group(1)} in core/texts.h")
        text = texts[match.group(1)]
        return text if match.group(2) is None else text.replace("%s", match.group(2), 1)

    def text(field):
        field = field.replace("{.}", sep).replace("{other}", other)
        # Innermost first: an argument may itself be a named text.
        while True:
            expanded = re.sub(r"\{([\w:]+)(?:\|([^{}]*))?\}", named, field)
            if expanded == field:
                return field
            field = expanded

    def typed(field):
        return None if field == "~" else text(field)

    def behind(field):
        return tuple(text(caption) for caption in field.split(",")) if field else ()

    steps = {
        "type": lambda f: Type(*(typed(x) for x in f)),
        "solve": lambda f: Solve(*(text(x) for x in f)),
        "screen": lambda f: Screen(*(text(x) for x in f)),
        "hint": lambda f: Hint(text(f[0]), f[1], behind(f[2])),
        "error": lambda f: Error(text(f[0]), f[1], behind(f[2])),
        "tree": lambda f: Tree(),
        "new": lambda f: NewCalculation(),
        "end": lambda f: End(),
    }
    table = []
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            kind, *fields = line.split("\t")
            if kind == "session":
                table.append(Session(text(fields[0])))
            elif kind in steps and table:
                table[-1].steps.append(steps[kind](fields))
            else:
                raise ValueError(f"{path}:{number}: no step '{kind}'")
    return table


@dataclass
class Locale:
    name: str
    sep: str
    env: dict


def german_locale(folder):
    """Compiles de_DE.UTF-8 into `folder`, so that no system locale needs to be installed."""
    if not shutil.which("localedef"):
        raise MissingTool("localedef is not installed")
    built = subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", os.path.join(folder, "de_DE.UTF-8")],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if built.returncode not in (0, 1):  # 1: written, with warnings
        raise MissingTool(f"localedef cannot build de_DE.UTF-8 (package locales): {built.stderr.strip()}")
    return Locale("de_DE.UTF-8", ",", {"LOCPATH": folder, "LANG": "de_DE.UTF-8"})


def announce_screen_reader():
    """Tells the session that a screen reader runs, as one does when it starts; programs
    then expose their accessible tree."""
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, STEP_TIMEOUT * 1000, None)


def play(desktop, WindowDriver, program_path, locale, session, log_path):
    """Plays one session on a program of its own. Returns None or the failure's text."""
    env = dict(desktop.env, QT_QPA_PLATFORM="xcb", **locale.env)
    with open(log_path, "wb") as log:
        program = desktop.spawn([program_path], env=env, stdout=log, stderr=subprocess.STDOUT)
    step_number, step = 0, None
    try:
        window = WindowDriver(program.pid, STEP_TIMEOUT)
        for step_number, step in enumerate(session.steps, 1):
            step.run(window, program)
        return None
    except StepFailure as failure:
        where = f"step {step_number} {step}" if step else "at start"
        return f"{where}: {failure}"
    except Exception as error:  # the program vanished or the bus broke: still this step's failure
        where = f"step {step_number} {step}" if step else "at start"
        return f"{where}: {type(error).__name__}: {error}"
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def play_all(desktop, WindowDriver, program_path, locales, folder, started):
    """Plays every session in every locale, each on a program of its own; returns the
    labels of the sessions that failed."""
    failures = []
    log_path = os.path.join(folder, "program.log")
    for locale in locales:
        for number, session in enumerate(sessions(locale.sep), 1):
            label = f"[{locale.name}] session {number} ({session.name})"
            if time.monotonic() - started > RUN_DEADLINE:
                print(f"FAIL  {label}\n      not started: the run took longer than {RUN_DEADLINE} s")
                failures.append(label)
                continue
            session_start = time.monotonic()
            failure = play(desktop, WindowDriver, program_path, locale, session, log_path)
            if failure is None:
                print(f"ok    {label}  {time.monotonic() - session_start:.1f} s")
                continue
            print(f"FAIL  {label}\n      {failure}")
            with open(log_path, errors="replace") as log:
                output = log.read().strip().splitlines()[-20:]
            if output:
                print("      program output:\n" + "\n".join("        " + line for line in output))
            failures.append(label)
    return failures


def end_on_termination(signal_number, frame):
    # Leaves through the clean-up paths, so the desktop and the program go with the test.
    raise SystemExit(f"ended by signal {signal_number}")


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-3], file=sys.stderr)
        return 2
    program_path = os.path.abspath(argv[1])
    signal.signal(signal.SIGTERM, end_on_termination)
    signal.signal(signal.SIGHUP, end_on_termination)
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="velmor-atspi-") as folder:
        try:
            locales = [german_locale(folder), Locale("C", ".", {"LC_ALL": "C"})]
            with VirtualDesktop() as desktop:
                try:
                    from window_driver import WindowDriver
                except ImportError as error:
                    raise MissingTool(f"the AT-SPI Python bindings are missing ({error})")
                announce_screen_reader()
                failures = play_all(desktop, WindowDriver, program_path, locales, folder, started)
        except MissingTool as error:  # a test that cannot run fails
            print(f"FAIL  {error} (scripts/install-deps installs it)")
            return 1
        except DesktopError as error:  # only raised while the desktop is set up
            print(f"FAIL  the desktop did not start: {error}")
            return 1
    print(f"{len(failures)} failed session(s), {time.monotonic() - started:.1f} s in all")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
