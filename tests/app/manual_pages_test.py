#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The manual pages as man shows them, at terminal widths from 20 to 120 columns:

- man reports no warning at 80 columns (narrower, lines that cannot be filled are warned of
  in any text);
- no text the pages quote (the program's messages, verdicts and captions, in quotation marks)
  is split by hyphenation at the end of a line, so that each reads as the program writes it;
- velmor(1) names, in its exit status section, the signals SIGINT and SIGQUIT as well.

Usage: manual_pages_test.py MAN_FOLDER  (the build's data/man, with de/ below it)
Exit code 0: passed; 1: failed, also when man is not installed.
"""

import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True

PAGES = ("velmor.1", "velmor-cli.1", "de/velmor.1", "de/velmor-cli.1")
# The quotation marks of each language: opening, closing.
QUOTES = {"": ("\u201c", "\u201d"), "de/": ("\u201e", "\u201c")}
EXIT_HEADINGS = {"velmor.1": "EXIT STATUS", "de/velmor.1": "EXIT-STATUS"}
HYPHEN = "\u2010"


def render(path, width):
    done = subprocess.run(["man", "--warnings", "-l", path], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, env=dict(os.environ, MANWIDTH=str(width), LC_ALL="C.UTF-8", MAN_KEEP_FORMATTING="0"))
    return done.stdout, done.stderr


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    if not shutil.which("man"):
        print("FAIL  man is not installed (man-db; scripts/install-deps installs it)")
        return 1
    failures = []
    for page in PAGES:
        path = os.path.join(argv[1], page)
        for width in range(20, 121, 5):
            shown, warnings = render(path, width)
            if width == 80 and warnings.strip():
                failures.append(f"{page} at {width} columns: {warnings.strip()}")
            opening, closing = QUOTES["de/" if page.startswith("de/") else ""]
            for quoted in re.findall(re.escape(opening) + "(.*?)" + re.escape(closing), shown, re.S):
                if HYPHEN + "\n" in quoted:
                    failures.append(f"{page} at {width} columns hyphenates the quoted text "
                                    f"{opening}{' '.join(quoted.split())}{closing}")
        if page in EXIT_HEADINGS:
            shown, _ = render(path, 80)
            section = shown.split(EXIT_HEADINGS[page], 1)[-1].split("\n\n\n", 1)[0]
            for signal_name in ("SIGTERM", "SIGHUP", "SIGINT", "SIGQUIT"):
                if signal_name not in section:
                    failures.append(f"{page}: the exit status section does not name {signal_name}")
    for failure in failures:
        print(f"FAIL  {failure}")
    if not failures:
        print(f"ok    {len(PAGES)} pages")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
