#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads CHANGELOG.md, the one place where Velmor's releases are written, and gives what the
build makes of it:

  releases.py CHANGELOG version                  the newest release's version
  releases.py CHANGELOG date-epoch               the newest release's date, seconds since 1970
  releases.py CHANGELOG date                     the same as YYYY-MM-DD (UTC)
  releases.py CHANGELOG debian-changelog SOURCE DISTRIBUTION MAINTAINER
                                                 the Debian changelog of every release
  releases.py CHANGELOG metainfo-releases        the <release> elements of the AppStream metainfo

A release is dated by the commit that added its heading (the time git records for it). A
source release carries those dates with it, in the file RELEASE-DATES beside the changelog
(written by `scripts/package source`: "<version> <seconds since 1970>" a line), so a tree
without git history dates its releases as the repository does; that file, when present, is
read first. A release found in neither is dated by SOURCE_DATE_EPOCH when that is set (a
heading not committed yet), else by the last commit.

  releases.py CHANGELOG release-dates           the file RELEASE-DATES for a source release
"""
import os
import re
import subprocess
import sys
import textwrap
import time
from xml.sax.saxutils import escape

HEADING = re.compile(r"^## (\d+(?:\.\d+)*)\s*$")
DATES_FILE = "RELEASE-DATES"
DATES_LINE = re.compile(r"^(\d+(?:\.\d+)*) (\d+)$")


class ChangelogError(Exception):
    pass


def parse(path):
    """[(version, [item text, ...]), ...], newest first; an item keeps its line breaks."""
    releases = []
    item = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            heading = HEADING.match(line)
            if heading:
                releases.append((heading.group(1), []))
                item = None
            elif not releases:
                continue  # the file's title and introduction
            elif line.startswith("- "):
                item = [line[2:].strip()]
                releases[-1][1].append(item)
            elif line.startswith("  ") and item is not None and line.strip():
                item.append(line.strip())
            elif line.strip():
                raise ChangelogError(f"{path}:{number}: neither an item nor its continuation")
            else:
                item = None
    if not releases:
        raise ChangelogError(f"{path}: no release heading '## <version>'")
    for version, items in releases:
        if not items:
            raise ChangelogError(f"{path}: release {version} has no items")
    return releases


def git(path, *args):
    folder = os.path.dirname(os.path.abspath(path))
    try:
        result = subprocess.run(["git", "-C", folder, *args], capture_output=True, text=True)
    except FileNotFoundError:
        return None
    return result.stdout.strip() if result.returncode == 0 else None


def environment_epoch():
    value = os.environ.get("SOURCE_DATE_EPOCH", "")
    return int(value) if value.isdigit() else None


def baked_dates(path):
    """{version: epoch} from the RELEASE-DATES file of a source release, or None without one."""
    dates_path = os.path.join(os.path.dirname(os.path.abspath(path)), DATES_FILE)
    try:
        f = open(dates_path, encoding="utf-8")
    except FileNotFoundError:
        return None
    dates = {}
    with f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            entry = DATES_LINE.match(line)
            if not entry:
                raise ChangelogError(f"{dates_path}:{number}: not '<version> <seconds since 1970>'")
            dates[entry.group(1)] = int(entry.group(2))
    return dates


def git_release_epoch(path, version):
    name = os.path.basename(path)
    # Every commit that changed how often the heading occurs, newest first: the last one
    # added it.
    found = git(path, "log", "--format=%ct", "-S", f"## {version}\n", "--", name)
    return int(found.split()[-1]) if found else None


def release_epoch(path, version):
    # A source release's own dates first: unpacked into another repository (a packager's),
    # git would date the release by the commit that imported it.
    dates = baked_dates(path)
    if dates is not None and version in dates:
        return dates[version]
    found = git_release_epoch(path, version)
    if found is not None:
        return found
    epoch = environment_epoch()
    if epoch is not None:
        return epoch
    last_commit = git(path, "log", "-1", "--format=%ct")
    if last_commit:
        return int(last_commit)
    raise ChangelogError(f"{path}: no git history to date release {version}; set SOURCE_DATE_EPOCH")


def release_dates(path, releases):
    """The file RELEASE-DATES: every release with the date of the commit that added it."""
    # The licence lines are split so that the licence checker does not take them for this file's.
    lines = ["# SPDX" "-FileCopyrightText: 2026 The Velmor developers",
             "# SPDX" "-License-Identifier: CC0-1.0",
             "# The date of each release in CHANGELOG.md, from the commit that added its heading",
             "# (seconds since 1970), for builds of this source release without git history."]
    for version, _ in releases:
        epoch = git_release_epoch(path, version)
        if epoch is None:
            raise ChangelogError(f"{path}: release {version} is not committed; commit it first")
        lines.append(f"{version} {epoch}")
    return "\n".join(lines) + "\n"


def debian_changelog(path, releases, source, distribution, maintainer):
    blocks = []
    for version, items in releases:
        stamp = time.strftime("%a, %d %b %Y %H:%M:%S +0000", time.gmtime(release_epoch(path, version)))
        lines = [f"{source} ({version}) {distribution}; urgency=medium", ""]
        for item in items:
            # Debian's changelog lines stay within 80 columns.
            lines.extend(textwrap.wrap(" ".join(item), 78, initial_indent="  * ",
                                       subsequent_indent="    ", break_on_hyphens=False))
        lines += ["", f" -- {maintainer}  {stamp}"]
        blocks.append("\n".join(lines) + "\n")
    return "\n".join(blocks)


def metainfo_releases(path, releases):
    out = []
    for version, items in releases:
        date = time.strftime("%Y-%m-%d", time.gmtime(release_epoch(path, version)))
        out.append(f'    <release version="{version}" date="{date}">')
        out.append("      <description>")
        out.append("        <ul>")
        for item in items:
            out.append(f"          <li>{escape(' '.join(item))}</li>")
        out.append("        </ul>")
        out.append("      </description>")
        out.append("    </release>")
    return "\n".join(out)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    path, what, rest = argv[1], argv[2], argv[3:]
    try:
        releases = parse(path)
        newest = releases[0][0]
        if what == "version" and not rest:
            print(newest)
        elif what == "date-epoch" and not rest:
            print(release_epoch(path, newest))
        elif what == "date" and not rest:
            print(time.strftime("%Y-%m-%d", time.gmtime(release_epoch(path, newest))))
        elif what == "debian-changelog" and len(rest) == 3:
            sys.stdout.write(debian_changelog(path, releases, *rest))
        elif what == "release-dates" and not rest:
            sys.stdout.write(release_dates(path, releases))
        elif what == "metainfo-releases" and not rest:
            print(metainfo_releases(path, releases))
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except (ChangelogError, OSError) as failure:
        print(f"releases.py: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
