#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a machine-readable debian/copyright (DEP-5) against the licences that the files'
own SPDX lines or .reuse/dep5 give them, as `reuse spdx` reports them: every file must get
the same licence from its last matching Files stanza.

  check_copyright.py ROOT COPYRIGHT [FROM=TO]

ROOT is a tree `reuse` can read. With FROM=TO only the files below FROM are checked, named
as below TO (packaging/debian=debian: the repository's packaging as the source package's
debian/). Exit code 1 names every file whose licences differ.
"""
import re
import subprocess
import sys


def stanzas(path):
    """[(patterns, licence), ...] of the Files stanzas, in their order."""
    with open(path, encoding="utf-8") as f:
        paragraphs = re.split(r"\n\s*\n", f.read())
    result = []
    for paragraph in paragraphs:
        fields, name = {}, None
        for line in paragraph.splitlines():
            if line.startswith("#"):
                continue
            if line[:1] in (" ", "\t") and name:
                fields[name] += " " + line.strip()
            elif ":" in line:
                name, value = line.split(":", 1)
                name = name.strip().lower()
                fields[name] = value.strip()
        if "files" in fields:
            result.append((fields["files"].split(), fields["license"].split("\n")[0].strip()))
    if not result:
        raise SystemExit(f"{path}: no Files stanza")
    return result


def pattern_regex(pattern):
    # DEP-5: "*" matches any run of characters, "/" too; "?" one character; "\" escapes.
    out = []
    i = 0
    while i < len(pattern):
        c = pattern[i]
        if c == "\\" and i + 1 < len(pattern):
            out.append(re.escape(pattern[i + 1]))
            i += 1
        elif c == "*":
            out.append(".*")
        elif c == "?":
            out.append(".")
        else:
            out.append(re.escape(c))
        i += 1
    return re.compile("".join(out) + r"\Z", re.S)


def reuse_licences(root):
    """{path: {licence, ...}} from `reuse spdx`."""
    report = subprocess.run(["reuse", "--root", root, "spdx"], capture_output=True, text=True,
                            check=True).stdout
    licences, name = {}, None
    for line in report.splitlines():
        if line.startswith("FileName: "):
            name = line[len("FileName: "):].removeprefix("./")
            licences[name] = set()
        elif line.startswith("LicenseInfoInFile: ") and name is not None:
            licences[name].add(line[len("LicenseInfoInFile: "):].strip())
    return licences


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    root, copyright_path = argv[1], argv[2]
    mapping = argv[3].split("=", 1) if len(argv) == 4 else None
    rules = [([pattern_regex(p) for p in patterns], licence) for patterns, licence in stanzas(copyright_path)]
    wrong, checked = [], 0
    for name, found in sorted(reuse_licences(root).items()):
        if mapping:
            prefix = mapping[0].rstrip("/") + "/"
            if not name.startswith(prefix):
                continue
            name = mapping[1].rstrip("/") + "/" + name[len(prefix):]
        declared = None
        for regexes, licence in rules:
            if any(r.match(name) for r in regexes):
                declared = licence
        checked += 1
        if declared is None:
            wrong.append(f"{name}: no Files stanza of {copyright_path} matches it")
        elif found != {declared}:
            wrong.append(f"{name}: {copyright_path} says {declared}, the file says {' AND '.join(sorted(found)) or 'nothing'}")
    if checked == 0:
        print(f"check_copyright.py: reuse reported no file to check below {root}", file=sys.stderr)
        return 1
    for line in wrong:
        print(line, file=sys.stderr)
    if wrong:
        return 1
    print(f"{copyright_path} agrees with the files' own licences ({checked} files)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
