#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows Installer package tried as a user's machine meets it, under wine in a prefix of
# its own, made fresh: it installs silently per machine into Program Files with a Start-menu
# entry and an entry in the installed programs; the installed velmor.exe starts, shows
# "Quadratische Gleichung" and ends by "Ende" with exit code 0 (on a private desktop,
# on_desktop.sh); velmor-cli.exe computes; and the silent uninstall leaves no file, folder or
# registry key of Velmor behind.
#
#   tests/ui/win32/msi_test.sh MSI DRIVER_EXE PREFIX
#
# PREFIX is removed and made anew. Exit code 0 when all held; 1 when anything failed or wine, wixl
# (no installer was made), Xvfb or openbox is not installed.
set -euo pipefail
msi=$(realpath -m "$1") driver=$(realpath "$2") prefix=$(realpath -m "$3")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# velmor-<version>-x64.msi
version=$(basename "$msi" | sed -n 's/^velmor-\(.*\)-x64\.msi$/\1/p')
command -v wine >/dev/null || { echo "FAIL  wine is not installed (bash scripts/install-deps --windows)" >&2; exit 1; }
[ -f "$msi" ] || { echo "FAIL  no installer $msi: wixl is not installed (bash scripts/install-deps --windows)" >&2; exit 1; }

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
failures=0
fail() { echo "FAIL  $1"; failures=$((failures + 1)); }
ok() { echo "ok    $1"; }
windows_path() { printf 'Z:%s' "$(realpath "$1" | tr / '\\')"; }

rm -rf "$prefix"
mkdir -p "$prefix"
wineboot --init >/dev/null 2>&1 || true
wineserver --wait || true

drive=$prefix/drive_c
install_dir="$drive/Program Files/Velmor"
# A per-machine package puts its entry into the Start menu of all users; wine's installer puts
# it into the installing user's, whatever the scope.
shortcuts=("$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Velmor.lnk"
           "$drive/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Velmor.lnk")
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# What of Velmor the machine holds: files and folders named so, and registry values and keys
# that mention it.
traces() {
  (cd "$drive" && find . -iname '*velmor*' | sort)
  # A registry that cannot be read would show no trace: it fails the test instead.
  for hive in HKLM HKCU; do
    wine reg export "$hive" "$work/$hive.reg" /y >/dev/null 2>&1 && [ -s "$work/$hive.reg" ] ||
      { echo "FAIL  wine reg export $hive" >&2; return 1; }
    iconv -f UTF-16LE -t UTF-8 "$work/$hive.reg" >"$work/$hive.txt" || { echo "FAIL  $hive.reg is no UTF-16" >&2; return 1; }
    grep -i 'velmor' "$work/$hive.txt" | sort || true  # none: no trace in this hive
  done
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
traces >"$work/before"

if wine msiexec /i "$(windows_path "$msi")" /qn; then ok "msiexec /i /qn"; else fail "msiexec /i /qn: exit code $?"; fi
wineserver --wait || true
for file in velmor.exe velmor-cli.exe COPYING.txt; do
  [ -f "$install_dir/$file" ] || fail "not installed: Program Files/Velmor/$file"
done
if [ -f "${shortcuts[0]}" ] || [ -f "${shortcuts[1]}" ]; then
  ok "Start-menu entry Velmor.lnk"
else
  fail "no Start-menu entry Velmor.lnk"
fi
# The machine's list of installed programs names it, with its version, and offers removal.
entry=$(wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | grep -B3 -A25 'DisplayName *REG_SZ *Velmor$' || true)
if grep -qF "$version" <<<"$(grep DisplayVersion <<<"$entry")" && grep -q 'UninstallString' <<<"$entry"; then
  ok "entry in the installed programs of the machine"
else
  fail "no entry Velmor $version with an uninstall command under $uninstall_key"
fi

# The installed programs run.
out=$(printf '1\t-3\t2\n' | wine "$install_dir/velmor-cli.exe" solve --separator , 2>&1 | tr -d '\r' || true)
[ "$out" = "$(printf 'ok\t0,2500\t2,0000\t1,0000\tgenau 2 Lösungen')" ] && ok "installed velmor-cli.exe solves" ||
  fail "installed velmor-cli.exe printed: $out"
# Wine's own processes of that run, begun without a display, must be gone before the window
# starts: the window would otherwise share their display-less session.
wineserver --wait || true
start_and_end() { wine "$driver" --start-and-end "$(windows_path "$install_dir/velmor.exe")"; }
export -f start_and_end windows_path
export driver install_dir
bash "$here/on_desktop.sh" bash -c start_and_end || fail "the installed velmor.exe"
wineserver --wait || true

if wine msiexec /x "$(windows_path "$msi")" /qn; then ok "msiexec /x /qn"; else fail "msiexec /x /qn: exit code $?"; fi
wineserver --wait || true
traces >"$work/after"
if diff -u "$work/before" "$work/after"; then
  ok "the uninstall left nothing of Velmor behind"
else
  fail "the uninstall left traces (above, + lines)"
fi
wineserver -k 2>/dev/null || true
echo "$failures failed"
[ "$failures" -eq 0 ]
