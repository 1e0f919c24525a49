#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a text file as Windows programs read it: the source's licence lines left out,
@VERSION@ replaced by the version, UTF-8 with a byte-order mark (so that every Notepad shows
its umlauts) and CR LF line ends.

    windows_text.py SOURCE OUTPUT VERSION
"""
import sys


def windows_text(text: str, version: str) -> bytes:
    lines = text.replace("\r\n", "\n").split("\n")
    while lines and lines[0].startswith("SPDX-"):
        lines.pop(0)
    body = "\n".join(lines).replace("@VERSION@", version)
    return b"\xef\xbb\xbf" + body.replace("\n", "\r\n").encode("utf-8")


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    source, output, version = sys.argv[1:]
    with open(source, encoding="utf-8") as f:
        data = windows_text(f.read(), version)
    with open(output, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
