# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The running window as assistive technology sees it, over AT-SPI. Import this module
only once the desktop's buses are set in the environment.

Controls are found the way a screen reader user finds them: the fields by their accessible
names "a", "b" and "c", the buttons by their captions, the four result texts by their names
("Diskriminante", "x1", "x2", "Ergebnis"), whose values are their texts. Readings go to the
program each time, never to a cache.
"""

import pyatspi
from gi.repository import Atspi

from waiting import StepFailure, wait_for

WINDOW_TITLE = "Quadratische Gleichung"
FIELDS = ("a", "b", "c")
RESULTS = ("Diskriminante", "x1", "x2", "Ergebnis")


def _is_showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def _descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from _descendants(child)


def _press(accessible):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise StepFailure(f"'{accessible.name}' offers no Press action, only {names}")
    action.doAction(names.index("Press"))


class Box:
    """A message box on the screen: its role ("dialog", or "alert" for a warning or an
    error), its caption, its texts, its icons and its buttons."""

    def __init__(self, accessible):
        self.accessible = accessible
        self.role = accessible.getRoleName()
        self.caption = accessible.name
        self.modal = accessible.getState().contains(pyatspi.STATE_MODAL)
        parts = list(_descendants(accessible))
        self.texts = [p.name for p in parts if p.getRole() == pyatspi.ROLE_LABEL and p.name]
        self.icons = [p.name for p in parts if p.getRole() == pyatspi.ROLE_IMAGE]
        self.buttons = [p for p in parts if p.getRole() == pyatspi.ROLE_PUSH_BUTTON]

    def describe(self):
        return (f"{'modal ' if self.modal else ''}{self.role} '{self.caption}' saying {self.texts} with icons {self.icons} "
                f"and buttons {[b.name for b in self.buttons]}")


class WindowDriver:
    """Drives the one running program whose process id is `pid`."""

    def __init__(self, pid, timeout):
        self.pid = pid
        self.timeout = timeout
        self.app = wait_for(self._find_application, timeout,
                            lambda: f"no accessible application of process {pid} on the desktop")
        # Every reading goes to the program, never to a cache that may lag behind it.
        self.app.set_cache_mask(Atspi.Cache.NONE)
        self.window = wait_for(self._find_window, timeout,
                               lambda: f"no window titled '{WINDOW_TITLE}' among {self._top_level_names()}")
        self.fields = {name: self._control(pyatspi.ROLE_TEXT, "name", name) for name in FIELDS}
        self.results = {name: self._control(pyatspi.ROLE_LABEL, "name", name) for name in RESULTS}
        self.buttons = {}

    def _find_application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == self.pid:
                return app
        return None

    def _top_level_names(self):
        try:
            return [(w.getRoleName(), w.name) for w in self.app]
        except Exception as error:
            return f"(unreadable: {error})"

    def _find_window(self):
        for window in self.app:
            if window is not None and window.name == WINDOW_TITLE:
                return window
        return None

    def _control(self, role, attribute, value):
        matches = [c for c in _descendants(self.window)
                   if c.getRole() == role and getattr(c, attribute) == value]
        if len(matches) != 1:
            raise StepFailure(f"{len(matches)} controls of role {role} "
                              f"with {attribute} '{value}' in the window, expected exactly one")
        return matches[0]

    def button(self, caption):
        if caption not in self.buttons:
            self.buttons[caption] = self._control(pyatspi.ROLE_PUSH_BUTTON, "name", caption)
        return self.buttons[caption]

    # Reading.

    def field_texts(self):
        """The texts of the fields a, b and c, in this order."""
        return tuple(self.fields[name].queryText().getText(0, -1) for name in FIELDS)

    def result_texts(self):
        """The discriminant, x1, x2 and the verdict, in this order."""
        return tuple(self.results[name].queryText().getText(0, -1) for name in RESULTS)

    def open_boxes(self):
        """The program's shown windows other than the main window."""
        return [Box(w) for w in self.app
                if w is not None and w.name != WINDOW_TITLE and _is_showing(w)]

    def describe_screen(self):
        try:
            return (f"fields {dict(zip(FIELDS, self.field_texts()))}, "
                    f"results {dict(zip(RESULTS, self.result_texts()))}, "
                    f"boxes {[b.describe() for b in self.open_boxes()] or 'none'}")
        except Exception as error:
            return f"(window unreadable: {error})"

    # Acting.

    def type_text(self, field, text):
        accessible = self.fields[field]
        accessible.queryEditableText().setTextContents(text)
        wait_for(lambda: accessible.queryText().getText(0, -1) == text, self.timeout,
                 lambda: f"field {field} reads {accessible.queryText().getText(0, -1)!r} after typing {text!r}")

    def press(self, caption):
        _press(self.button(caption))

    def press_refused(self, caption):
        """Tries to press a button of the main window while a box is up: it must read
        insensitive and refuse the press (offer no action, or answer that it did nothing)."""
        button = self.button(caption)
        states = button.getState()
        if states.contains(pyatspi.STATE_SENSITIVE) or states.contains(pyatspi.STATE_ENABLED):
            raise StepFailure(f"'{caption}' reads sensitive while a box is up: "
                              f"{[pyatspi.stateToString(s) for s in states.getStates()]}")
        try:
            action = button.queryAction()
        except NotImplementedError:
            return
        for i in range(action.nActions):
            try:
                done = action.doAction(i)
            except Exception:  # the call is refused
                continue
            if done:
                raise StepFailure(f"'{caption}' took its action '{action.getName(i)}' while a box is up")

    def press_box_button(self, box):
        _press(box.buttons[0])

    def check_tree(self):
        """The window as a screen reader meets it: a frame named by its title whose children
        are the controls themselves, each field labelled by its caption, each result text
        named for what it shows even while it is empty."""
        role = self.window.getRoleName()
        if role != "frame":
            raise StepFailure(f"the window is a '{role}', not a 'frame'")
        children = [(c.getRoleName(), c.name) for c in self.window]
        for name in FIELDS:
            if ("text", name) not in children:
                raise StepFailure(f"field {name} is no direct child of the frame: {children}")
        for caption in ("Lösung", "Neue Rechnung", "Ende"):
            if ("push button", caption) not in children:
                raise StepFailure(f"button '{caption}' is no direct child of the frame: {children}")
        for name in RESULTS:
            if ("label", name) not in children:
                raise StepFailure(f"result text '{name}' is no direct child of the frame: {children}")
        # The 21 controls, then the notice through which the results are announced.
        if len(children) != 22 or children[-1][0] != "notification":
            raise StepFailure(f"the frame has {len(children)} children, not the 21 controls and the "
                              f"results notice: {children}")
        for name, field in self.fields.items():
            labels = [r.getTarget(i) for r in field.getRelationSet()
                      if r.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(r.getNTargets())]
            if [(l.getRoleName(), l.name) for l in labels] != [("label", name)]:
                raise StepFailure(f"field {name} is labelled by {[(l.getRoleName(), l.name) for l in labels]}")
        for name, result in self.results.items():
            if result.parent is None or result.parent.name != WINDOW_TITLE:
                raise StepFailure(f"result text '{name}' has no way up to the frame")
        # Going up from a field or a button leads straight to the frame, the same object
        # whose children they are: no nameless level in between.
        for kind, control in ([("field " + n, f) for n, f in self.fields.items()]
                              + [(f"button '{c}'", self.button(c)) for c in ("Lösung", "Neue Rechnung", "Ende")]):
            parent = control.parent
            if parent is None or (parent.getRoleName(), parent.name) != ("frame", WINDOW_TITLE) or parent != self.window:
                found = None if parent is None else (parent.getRoleName(), parent.name)
                raise StepFailure(f"the parent of {kind} is {found}, not the frame '{WINDOW_TITLE}'")
            if control.getIndexInParent() < 0 or parent[control.getIndexInParent()] != control:
                raise StepFailure(f"{kind} is not found at its own index in the frame")

    def wait_for_box(self):
        def one_box():
            boxes = self.open_boxes()
            # A box counts once it is whole, with its button.
            return boxes[0] if len(boxes) == 1 and boxes[0].buttons else None
        return wait_for(one_box, self.timeout,
                        lambda: f"expected one box; screen: {self.describe_screen()}")

    def wait_until_no_box(self):
        wait_for(lambda: not self.open_boxes(), self.timeout,
                 lambda: f"a box is still open; screen: {self.describe_screen()}")

    def press_key(self, keysym):
        """A real key press on the display, through the registry's device controller."""
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
