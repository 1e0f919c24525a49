#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What assistive technology learns from the window while a person uses it with the keyboard:
the events and states over AT-SPI, on a virtual display without a window manager, with real
key presses (xdotool).

- At start the window has taken the focus itself: field a is focused.
- After "Lösung" (Space on the focused button) each result text sends one change (its old
  text removed, its new text inserted, each once), the results notice is shown with every
  result by its name, and the focus stays on "Lösung". A solve that changes nothing says
  nothing again.
- While the hint box is up the window and its buttons turn insensitive (as events and as
  states), the box is modal, the buttons refuse to be pressed and the fields to be written;
  when it is closed they turn sensitive again.

Usage: atspi_events_test.py PATH_TO_VELMOR
Exit code 0: passed; 1: failed, also when a tool it needs is not installed.
"""

import os
import subprocess
import sys
import time
from dataclasses import dataclass

sys.dont_write_bytecode = True
sys.stdout.reconfigure(line_buffering=True)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from virtual_desktop import DesktopError, VirtualDesktop  # noqa: E402
from waiting import StepFailure  # noqa: E402

TIMEOUT = 10
SOLVE, NEW, END = "Lösung", "Neue Rechnung", "Ende"
BUTTONS = (SOLVE, NEW, END)
NOTICE_ROLE = "notification"


@dataclass
class Seen:
    kind: str  # "object:text-changed:insert", ...
    role: str
    name: str
    detail1: int
    text: str  # the text inserted or removed; None for other events


class Events:
    """Every event of the kinds below that reaches the test, in order."""

    KINDS = ("object:text-changed", "object:state-changed", "focus:")

    def __init__(self):
        from gi.repository import Atspi, GLib
        self._context = GLib.MainContext.default()
        self.seen = []
        self._listener = Atspi.EventListener.new(self._note)
        for kind in self.KINDS:
            self._listener.register(kind)

    def _note(self, event):
        try:
            role, name = event.source.getRoleName(), event.source.name
        except Exception:  # gone already
            role, name = "?", "?"
        text = event.any_data if isinstance(event.any_data, str) else None
        self.seen.append(Seen(event.type, role, name, event.detail1, text))

    def pump(self, seconds=0.0):
        deadline = time.monotonic() + seconds
        while True:
            while self._context.iteration(False):
                pass
            if time.monotonic() >= deadline:
                return
            time.sleep(0.01)

    def wait_for(self, condition, describe):
        deadline = time.monotonic() + TIMEOUT
        while True:
            self.pump()
            try:
                value = condition()
            except StepFailure:
                raise
            except Exception:
                value = None
            if value:
                return value
            if time.monotonic() >= deadline:
                raise StepFailure(describe())
            time.sleep(0.02)

    def take(self):
        seen, self.seen = self.seen, []
        return seen


def states(accessible):
    import pyatspi
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


class Person:
    """Keys on the display, as a person types them."""

    def __init__(self, env):
        self.env = env

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "40", *names], env=self.env, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "40", "--", text], env=self.env, check=True)


def text_changes(seen, label):
    return [(e.kind.rsplit(":", 1)[1], e.text) for e in seen
            if e.kind.startswith("object:text-changed") and e.role == "label" and e.name == label]


def notices(seen):
    return [(e.detail1, e.name) for e in seen if e.kind == "object:state-changed:showing" and e.role == NOTICE_ROLE]


def check_solve(window, events, person, expected, changes, notice, showing=(1,)):
    """Space on the focused "Lösung": the results read `expected`, each result text sent
    exactly the changes `changes` names, the notice sent the showing changes `showing` (a notice
    already shown is hidden first) and then names `notice` (None: it sent nothing), and the
    focus stayed on the button."""
    events.pump(0.3)
    events.take()
    person.keys("space")
    events.wait_for(lambda: window.result_texts() == expected,
                    lambda: f"expected results {expected}; screen: {window.describe_screen()}")
    events.pump(0.7)  # a change sent twice would come now
    seen = events.take()
    for label, wanted in changes.items():
        got = text_changes(seen, label)
        if got != wanted:
            raise StepFailure(f"result text '{label}' sent {got}, expected exactly {wanted}")
    shown = notices(seen)
    if notice is None:
        if shown:
            raise StepFailure(f"the results notice sent {shown} though nothing changed")
    elif [detail for detail, _ in shown] != list(showing) or shown[-1][1] != notice:
        raise StepFailure(f"the results notice sent {shown}, expected showing {list(showing)} and last {notice!r}")
    moved = [e for e in seen if e.kind == "focus:"]
    if moved:
        raise StepFailure(f"the focus moved on '{SOLVE}': {moved}")
    if "focused" not in states(window.button(SOLVE)):
        raise StepFailure(f"'{SOLVE}' lost the focus: {states(window.button(SOLVE))}")


def check_box_blocks(window, events, person):
    """The hint box: the window turns insensitive while it is up and sensitive again after."""
    import pyatspi
    events.pump(0.3)
    events.take()
    person.keys("space")
    box = window.wait_for_box()
    events.pump(0.5)
    seen = events.take()
    for role, name in [("frame", window.window.name)] + [("push button", b) for b in BUTTONS]:
        sent = [e.detail1 for e in seen if e.kind == "object:state-changed:sensitive" and (e.role, e.name) == (role, name)]
        if sent != [0]:
            raise StepFailure(f"{role} '{name}' sent sensitive {sent} when the box opened, expected [0]")
    if "modal" not in states(box.accessible):
        raise StepFailure(f"the box is not modal: {states(box.accessible)}")
    if {"sensitive", "enabled"} & states(window.window):
        raise StepFailure(f"the main window reads sensitive behind the box: {states(window.window)}")
    for caption in BUTTONS:
        window.press_refused(caption)
    for name, field in window.fields.items():
        if {"sensitive", "enabled"} & states(field):
            raise StepFailure(f"field {name} reads sensitive behind the box: {states(field)}")
        try:
            field.queryEditableText().setTextContents("9")
        except NotImplementedError:
            pass
        if field.queryText().getText(0, -1) == "9":
            raise StepFailure(f"field {name} took a text behind the box")
    events.pump(0.3)
    if window.open_boxes() == [] or window.field_texts()[0] == "Fehler":
        raise StepFailure(f"a press behind the box changed the window: {window.describe_screen()}")
    events.take()
    person.keys("Return")
    events.wait_for(lambda: not window.open_boxes(), lambda: f"the box stays; {window.describe_screen()}")
    events.wait_for(lambda: window.field_texts()[0] == "Fehler", lambda: window.describe_screen())
    events.pump(0.5)
    seen = events.take()
    for role, name in [("frame", window.window.name)] + [("push button", b) for b in BUTTONS]:
        sent = [e.detail1 for e in seen if e.kind == "object:state-changed:sensitive" and (e.role, e.name) == (role, name)]
        if sent != [1]:
            raise StepFailure(f"{role} '{name}' sent sensitive {sent} when the box closed, expected [1]")
        accessible = window.window if role == "frame" else window.button(name)
        if not {"sensitive", "enabled"} <= states(accessible):
            raise StepFailure(f"{role} '{name}' stays insensitive after the box: {states(accessible)}")
    action = window.button(NEW).queryAction()
    if pyatspi.STATE_SENSITIVE not in window.button(NEW).getState().getStates() or action.nActions == 0:
        raise StepFailure(f"'{NEW}' offers no press after the box")


def play(desktop, program_path):
    from atspi_sessions_test import announce_screen_reader
    from window_driver import WindowDriver
    announce_screen_reader()
    events = Events()
    env = dict(desktop.env, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
    person = Person(desktop.env)
    # The pointer stands outside where the window will be: without a window manager keys go
    # to the window under the pointer unless the program takes the focus itself.
    subprocess.run(["xdotool", "mousemove", "1270", "1010"], env=desktop.env, check=True)
    program = desktop.spawn([program_path], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = WindowDriver(program.pid, TIMEOUT)
        events.wait_for(lambda: "focused" in states(window.fields["a"]),
                        lambda: f"field a has no focus at start: {states(window.fields['a'])}")
        person.type("1")
        person.keys("Tab")
        person.type("-3")
        person.keys("Tab")
        person.type("2")
        person.keys("Tab")
        events.wait_for(lambda: window.field_texts() == ("1", "-3", "2") and "focused" in states(window.button(SOLVE)),
                        lambda: f"typing did not land: {window.describe_screen()}")
        check_solve(window, events, person, ("0.2500", "2.0000", "1.0000", "genau 2 Lösungen"),
                    {"Diskriminante": [("insert", "0.2500")], "x1": [("insert", "2.0000")],
                     "x2": [("insert", "1.0000")], "Ergebnis": [("insert", "genau 2 Lösungen")]},
                    "Diskriminante = 0.2500; x1 = 2.0000; x2 = 1.0000; Ergebnis = genau 2 Lösungen")
        # b = 2: no real root; x1 and x2 go, the others change.
        person.keys("shift+Tab", "shift+Tab")
        person.type("2")
        person.keys("Tab", "Tab")
        check_solve(window, events, person, ("-1.0000", "", "", "keine Lösung"),
                    {"Diskriminante": [("delete", "0.2500"), ("insert", "-1.0000")], "x1": [("delete", "2.0000")],
                     "x2": [("delete", "1.0000")],
                     "Ergebnis": [("delete", "genau 2 Lösungen"), ("insert", "keine Lösung")]},
                    "Diskriminante = -1.0000; Ergebnis = keine Lösung", showing=(0, 1))
        # The same again: nothing changed, nothing is said.
        check_solve(window, events, person, ("-1.0000", "", "", "keine Lösung"),
                    {"Diskriminante": [], "x1": [], "x2": [], "Ergebnis": []}, None)
        # a = 0: the hint box.
        person.keys("shift+Tab", "shift+Tab", "shift+Tab")
        person.type("0")
        person.keys("Tab", "Tab", "Tab")
        events.wait_for(lambda: window.field_texts()[0] == "0" and "focused" in states(window.button(SOLVE)),
                        lambda: f"typing did not land: {window.describe_screen()}")
        check_box_blocks(window, events, person)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    try:
        with VirtualDesktop() as desktop:
            try:
                import pyatspi  # noqa: F401
            except ImportError as error:
                print(f"FAIL  the AT-SPI Python bindings are missing (python3-pyatspi): {error}")
                return 1
            play(desktop, os.path.abspath(argv[1]))
    except DesktopError as error:  # also a missing Xvfb or dbus-daemon
        print(f"FAIL  the desktop did not start: {error}")
        return 1
    except (StepFailure, subprocess.SubprocessError, OSError) as failure:
        print(f"FAIL  {failure}")
        return 1
    print("ok    events and states over AT-SPI")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
