#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the session table (sessions.tsv) for one decimal symbol, with the texts of the text
table as the program's velmor_texts_json writes them.

As a program it reads the table for both decimal symbols and fails on the first step or
text it does not know:

    session_table.py SESSIONS_TSV TEXTS_JSON_TOOL
"""

import json
import re
import subprocess
import sys
from dataclasses import dataclass, field

# Each step and how many plain fields it takes; the options ("close=", "behind=", "a=") are
# read by name.
STEPS = {
    "type": 0, "solve": 4, "hint": 1, "error": 1, "screen": 7,
    "empty": 0, "tree": 0, "new": 0, "end": 0,
}
OPTIONS = {"type": {"a", "b", "c"}, "hint": {"close", "behind"}, "error": {"close", "behind"}}
CLOSES = {"OK", "Esc"}


class TableError(Exception):
    pass


@dataclass
class Step:
    kind: str
    fields: list                                  # plain fields, expanded
    options: dict = field(default_factory=dict)   # name -> expanded text (behind: a list)
    line: int = 0


@dataclass
class Session:
    name: str
    steps: list = field(default_factory=list)


def load_texts(tool):
    """The text table, name to text, from the program that writes it."""
    written = subprocess.run([tool], check=True, capture_output=True)
    return json.loads(written.stdout.decode("utf-8"))


def full_stop(text):
    """The error box's rule: a "." when the last byte is above "." (code 46)."""
    return text + "." if text and text.encode("utf-8")[-1] > ord(".") else text


class Expander:
    PLACE = re.compile(r"\{(n|t|e):([^{}]*)\}")

    def __init__(self, texts, sep):
        self.texts = texts
        self.sep = sep
        self.other = "." if sep == "," else ","

    def text(self, name, where):
        if name not in self.texts:
            raise TableError(f"{where}: no text {name!r} in the text table")
        return self.texts[name]

    def __call__(self, raw, where):
        expanded = raw.replace("{other}", self.other)

        def place(match):
            kind, body = match.group(1), match.group(2)
            if kind == "n":
                return body.replace(".", self.sep)
            if kind == "t":
                return self.text(body, where)
            name, _, argument = body.partition("|")
            pattern = self.text(name, where)
            if "|" in body:
                if pattern.count("%s") != 1:
                    raise TableError(f"{where}: {name} takes no argument")
                pattern = pattern.replace("%s", argument)
            return full_stop(pattern)
        # Innermost first: a text of the table may stand in the argument of an error text.
        while True:
            inner = self.PLACE.sub(place, expanded)
            if inner == expanded:
                break
            expanded = inner
        if "{" in expanded or "}" in expanded:
            raise TableError(f"{where}: a brace left unread in {raw!r}")
        return expanded


def read(path, texts, sep):
    """The sessions of the table at `path` with `sep` as the decimal symbol."""
    expand = Expander(texts, sep)
    sessions = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            where = f"{path}:{number}"
            kind, *rest = line.split("\t")
            if kind == "session":
                if len(rest) != 1 or not rest[0]:
                    raise TableError(f"{where}: a session needs one name")
                sessions.append(Session(rest[0]))
                continue
            if kind not in STEPS:
                raise TableError(f"{where}: no step {kind!r}")
            if not sessions:
                raise TableError(f"{where}: a step before the first session")
            wanted = STEPS[kind]
            plain, options = rest[:wanted], rest[wanted:]
            if len(plain) != wanted:
                raise TableError(f"{where}: {kind} takes {wanted} fields, has {len(plain)}")
            step = Step(kind, [expand(f, where) for f in plain], {}, number)
            if kind in ("hint", "error"):
                step.options = {"close": "OK", "behind": []}
            for option in options:
                name, equals, value = option.partition("=")
                if not equals or name not in OPTIONS.get(kind, ()):
                    raise TableError(f"{where}: {kind} takes no option {option!r}")
                value = expand(value, where)
                if name == "behind":
                    step.options["behind"].append(value)
                elif name == "close" and value not in CLOSES:
                    raise TableError(f"{where}: close= is one of {sorted(CLOSES)}")
                else:
                    step.options[name] = value
            sessions[-1].steps.append(step)
    for session in sessions:
        if not session.steps or session.steps[-1].kind != "end":
            raise TableError(f"{path}: session {session.name!r} does not end with 'end'")
    return sessions


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    texts = load_texts(argv[2])
    try:
        for sep in (",", "."):
            sessions = read(argv[1], texts, sep)
            print(f"{len(sessions)} sessions, {sum(len(s.steps) for s in sessions)} steps with '{sep}'")
    except TableError as error:
        print(f"session_table.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
