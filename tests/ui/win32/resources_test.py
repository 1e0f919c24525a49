#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The resources of the Windows programs, read from the files: every resource is German
(language 1031), each program carries a German version record whose numbers and strings are
the project's version, and velmor-cli.exe carries its manifest (UTF-8 as the active code
page, long paths).

    resources_test.py VERSION VELMOR_CLI.EXE [VELMOR.EXE]
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing is written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pe_resources  # noqa: E402

GERMAN = 1031


def four_numbers(version: str) -> str:
    parts = version.split(".")
    return ".".join(parts + ["0"] * (4 - len(parts)))


def check_program(path: str, version: str, original_name: str, failures: list) -> None:
    name = os.path.basename(path)

    def fail(text):
        failures.append(f"{name}: {text}")

    with open(path, "rb") as f:
        pe = pe_resources.PeFile(f.read())
    resources = pe.resources()
    if not resources:
        fail("no resources at all")
    for kind, resource, language, _, _ in resources:
        if language != GERMAN:
            fail(f"resource type {kind} {resource} is stored in language {language}, not {GERMAN}")
    record = pe_resources.version_record(pe)
    if record is None:
        fail("no version record")
        return
    expected = four_numbers(version)
    if record["file_version"] != expected:
        fail(f"numeric file version {record['file_version']}, expected {expected}")
    if (GERMAN, 1252) not in record["translations"]:
        fail(f"the version record names no German translation: {record['translations']}")
    table = record["strings"].get("040704E4")
    if table is None:
        fail(f"no German string table 040704E4: {sorted(record['strings'])}")
        return
    for key, value in (("FileVersion", expected), ("ProductName", "Velmor"),
                       ("OriginalFilename", original_name)):
        if table.get(key) != value:
            fail(f"{key} is {table.get(key)!r}, expected {value!r}")


def main() -> int:
    if len(sys.argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    version, cli = sys.argv[1], sys.argv[2]
    failures = []
    check_program(cli, version, "velmor-cli.exe", failures)
    if len(sys.argv) == 4:
        check_program(sys.argv[3], version, "velmor", failures)

    with open(cli, "rb") as f:
        pe = pe_resources.PeFile(f.read())
    manifests = [r for r in pe.resources() if r[0] == pe_resources.RT_MANIFEST and r[1] == 1]
    if not manifests:
        failures.append("velmor-cli.exe: no manifest (resource 24, 1)")
    else:
        _, _, _, offset, size = manifests[0]
        text = pe.data[offset:offset + size].decode("utf-8")
        for wanted in (">UTF-8</activeCodePage>", ">true</longPathAware>",
                       f'version="{four_numbers(version)}"', 'level="asInvoker"'):
            if wanted not in text:
                failures.append(f"velmor-cli.exe: its manifest lacks {wanted}")

    for failure in failures:
        print("FAIL", failure)
    if failures:
        return 1
    print("resources_test: every resource German, version records and manifest as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
