#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the Windows archive of velmor-cli: the program, its Windows README
(velmor-cli-README.txt) and the licence, as Windows texts (windows_text.py). Every entry
carries the build's time stamp, so the same inputs give the same bytes.

    make_cli_zip.py OUTPUT.zip VELMOR_CLI.EXE README.txt COPYING VERSION SOURCE_DATE_EPOCH
"""
import os
import sys
import time
import zipfile

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from windows_text import windows_text  # noqa: E402


def main() -> int:
    if len(sys.argv) != 7:
        print(__doc__, file=sys.stderr)
        return 2
    output, program, readme, licence, version, epoch = sys.argv[1:]
    # ZIP time stamps cannot go before 1980.
    stamp = time.gmtime(max(int(epoch), 315532800))[:6]
    with open(readme, encoding="utf-8") as f:
        description = f.read()
    with open(licence, encoding="utf-8") as f:
        licence_text = f.read()
    with open(program, "rb") as f:
        program_bytes = f.read()
    entries = [("velmor-cli.exe", program_bytes, 0o755),
               ("README.txt", windows_text(description, version), 0o644),
               ("COPYING.txt", windows_text(licence_text, version), 0o644)]
    with zipfile.ZipFile(output, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name, data, mode in entries:
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = mode << 16
            info.create_system = 0  # as a Windows archiver writes it
            archive.writestr(info, data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
