#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The resources of a Windows program (a PE32+ file), read from its bytes.

    pe_resources.py list EXE                  every resource: type, name, language
    pe_resources.py version EXE               the version record: numbers and strings
    pe_resources.py manifest EXE              the text of the manifest
    pe_resources.py set-file-version EXE A.B.C.D
        rewrites the file version of EXE in place (the numbers and the "FileVersion" string,
        which must keep its length): a newer copy of a program for the installer's test
"""
import struct
import sys

RT_VERSION = 16
RT_MANIFEST = 24
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD


class PeFile:
    def __init__(self, data: bytes):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + (112 if magic == 0x20B else 96)
        self.resource_rva, self.resource_size = struct.unpack_from("<II", data, directories + 2 * 8)
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            virtual_size, virtual_address, raw_size, raw_pointer = struct.unpack_from("<IIII", data, table + 40 * i + 8)
            self.sections.append((virtual_address, max(virtual_size, raw_size), raw_pointer))

    def offset(self, rva: int) -> int:
        for address, size, pointer in self.sections:
            if address <= rva < address + size:
                return pointer + rva - address
        raise ValueError(f"address {rva:#x} lies in no section")

    def resources(self):
        """(type, name, language, file offset, size) of every resource; a name given as a
        string is returned as str, a number as int."""
        if self.resource_rva == 0:
            return []
        base = self.offset(self.resource_rva)
        found = []

        def entries(directory):
            named, numbered = struct.unpack_from("<HH", self.data, base + directory + 12)
            for i in range(named + numbered):
                name, target = struct.unpack_from("<II", self.data, base + directory + 16 + 8 * i)
                if name & 0x80000000:
                    at = base + (name & 0x7FFFFFFF)
                    length = struct.unpack_from("<H", self.data, at)[0]
                    name = self.data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
                yield name, target

        for kind, kind_target in entries(0):
            for name, name_target in entries(kind_target & 0x7FFFFFFF):
                for language, leaf in entries(name_target & 0x7FFFFFFF):
                    if leaf & 0x80000000:
                        raise ValueError("a fourth level of resource directories")
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    found.append((kind, name, language, self.offset(rva), size))
        return found


def version_blocks(data: bytes, at: int, end: int):
    """The blocks of a version record from `at` to `end`: (key, value bytes, value type,
    children), each block as VS_VERSIONINFO lays it out."""
    blocks = []
    while at + 6 <= end:
        length, value_length, value_type = struct.unpack_from("<HHH", data, at)
        if length == 0:
            break
        key_end = at + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[at + 6:key_end].decode("utf-16-le")
        value_at = (key_end + 2 + 3) & ~3
        value_size = value_length * 2 if value_type == 1 else value_length
        value = data[value_at:value_at + value_size]
        children_at = (value_at + value_size + 3) & ~3
        blocks.append((key, value, value_type, value_at, version_blocks(data, children_at, at + length)))
        at = (at + length + 3) & ~3
    return blocks


def version_record(pe: PeFile):
    """The version record: its language, the fixed numbers and the strings of each block."""
    records = [r for r in pe.resources() if r[0] == RT_VERSION]
    if not records:
        return None
    _, _, language, offset, size = records[0]
    (root,) = version_blocks(pe.data, offset, offset + size)[:1]
    key, value, _, value_at, children = root
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIIIII", value)
    if signature != FIXED_FILE_INFO_SIGNATURE:
        raise ValueError("the version record has no fixed file information")
    numbers = lambda ms, ls: f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
    strings = {}
    translations = []
    for child_key, _, _, _, grandchildren in children:
        if child_key == "StringFileInfo":
            for table_key, _, _, _, entries in grandchildren:
                strings[table_key] = {k: v.decode("utf-16-le").rstrip("\0") for k, v, _, _, _ in entries}
        elif child_key == "VarFileInfo":
            for var_key, var_value, _, _, _ in grandchildren:
                if var_key == "Translation":
                    translations += [struct.unpack_from("<HH", var_value, i) for i in range(0, len(var_value), 4)]
    return {"language": language, "file_version": numbers(file_ms, file_ls),
            "product_version": numbers(product_ms, product_ls), "strings": strings,
            "translations": translations, "fixed_at": value_at}


def set_file_version(path: str, version: str) -> None:
    with open(path, "rb") as f:
        data = bytearray(f.read())
    pe = PeFile(bytes(data))
    record = version_record(pe)
    if record is None:
        raise ValueError(f"{path} has no version record")
    parts = [int(p) for p in version.split(".")]
    if len(parts) != 4 or any(not 0 <= p <= 0xFFFF for p in parts):
        raise ValueError(f"{version} is no version of four numbers")
    struct.pack_into("<II", data, record["fixed_at"] + 8, parts[0] << 16 | parts[1], parts[2] << 16 | parts[3])
    old = record["strings"]
    for table in old.values():
        before = table.get("FileVersion")
        if before is None:
            continue
        if len(before) != len(version):
            raise ValueError(f"FileVersion {before} cannot become {version}: another length")
        encoded = (before + "\0").encode("utf-16-le")
        at = data.find(encoded, record["fixed_at"])
        data[at:at + len(encoded)] = (version + "\0").encode("utf-16-le")
    with open(path, "wb") as f:
        f.write(data)


def main() -> int:
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    command, path = sys.argv[1], sys.argv[2]
    if command == "set-file-version" and len(sys.argv) == 4:
        set_file_version(path, sys.argv[3])
        return 0
    with open(path, "rb") as f:
        pe = PeFile(f.read())
    if command == "list":
        for kind, name, language, _, size in pe.resources():
            print(kind, name, language, size)
    elif command == "version":
        record = version_record(pe)
        if record is None:
            print("no version record", file=sys.stderr)
            return 1
        print("language", record["language"])
        print("file_version", record["file_version"])
        print("product_version", record["product_version"])
        for language, code_page in record["translations"]:
            print(f"translation {language:04x} {code_page}")
        for table, entries in record["strings"].items():
            for key, value in entries.items():
                print(f"{table} {key}={value}")
    elif command == "manifest":
        manifests = [r for r in pe.resources() if r[0] == RT_MANIFEST]
        if not manifests:
            print("no manifest", file=sys.stderr)
            return 1
        _, _, _, offset, size = manifests[0]
        sys.stdout.write(pe.data[offset:offset + size].decode("utf-8"))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
