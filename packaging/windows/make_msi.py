#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the Windows Installer package of Velmor from the staged files: runs wixl on the
velmor.wxs in STAGE with the version, then adds what wixl cannot write: the summary
information's language as German (wixl always writes 1033), and the entry of the feature
"VelmorPath" in the system's PATH (the Environment table and its two actions).

    make_msi.py WIXL MSIBUILD MSIINFO STAGE VERSION OUTPUT.msi

VERSION has up to four numbers (1.0.1 is 1.0.1.0). The package gets it as the
ProductVersion, which Windows Installer compares by its first three numbers only; as a
text of four numbers of five digits each (00001.00000.00001.00000), which compares as the
whole version; and as the first three numbers with the third one higher (1.0.2), the
bound below which every Velmor is older or the same. velmor.wxs says how they together
find every older Velmor.
"""
import re
import subprocess
import sys


def version_parts(version: str) -> list:
    parts = [int(p) for p in version.split(".")]
    if not 1 <= len(parts) <= 4 or any(p < 0 for p in parts):
        raise ValueError(f"{version} is no version of up to four numbers")
    parts += [0] * (4 - len(parts))
    # Windows Installer's limits: 255.255.65535; the fourth number is ours to bound.
    if parts[0] > 255 or parts[1] > 255 or parts[2] > 65534 or parts[3] > 65535:
        raise ValueError(f"{version} lies beyond what Windows Installer can compare")
    return parts


def main() -> int:
    if len(sys.argv) != 7:
        print(__doc__, file=sys.stderr)
        return 2
    wixl, msibuild, msiinfo, stage, version, output = sys.argv[1:]
    parts = version_parts(version)
    full = ".".join(str(p) for p in parts)
    key = ".".join(f"{p:05d}" for p in parts)
    next_three = f"{parts[0]}.{parts[1]}.{parts[2] + 1}"
    subprocess.run([wixl, "-a", "x64", "-D", f"Version={full}", "-D", f"VersionKey={key}",
                    "-D", f"NextThreeNumbers={next_three}", "-o", output, "velmor.wxs"], cwd=stage, check=True)
    summary = subprocess.run([msiinfo, "suminfo", output], check=True, capture_output=True, text=True).stdout
    revision = re.search(r"^Revision number \(UUID\): (\S+)$", summary, re.M)
    if not revision:
        print(f"make_msi.py: no revision number in the summary of {output}", file=sys.stderr)
        return 1
    subprocess.run([msibuild, output, "-s", f"Velmor {full}", "Die Velmor-Entwickler", "x64;1031",
                    revision.group(1)], check=True)
    # "=-*PATH": set on installation, taken out on removal, the system's (not the user's)
    # variable; "[~];" before the value appends it to what PATH holds. The actions at their
    # usual places in the sequence.
    queries = [
        "CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, `Name` CHAR(255) NOT NULL LOCALIZABLE, "
        "`Value` CHAR(255) LOCALIZABLE, `Component_` CHAR(72) NOT NULL PRIMARY KEY `Environment`)",
        "INSERT INTO `Environment` (`Environment`, `Name`, `Value`, `Component_`) "
        "VALUES ('VelmorPath', '=-*PATH', '[~];[INSTALLDIR]', 'VelmorPathEntry')",
        "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('RemoveEnvironmentStrings', 3300)",
        "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('WriteEnvironmentStrings', 5200)",
    ]
    for query in queries:
        subprocess.run([msibuild, output, "-q", query], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
