#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows Installer package tried as a user's machine and its administrator meet it,
# under wine in a prefix of its own, made fresh:
# - it installs silently per machine into Program Files with velmor-cli's README.txt (a
#   Windows text) beside it, a Start-menu entry and an entry in the installed programs that
#   names the folder (InstallLocation); the folder is not on the PATH by default;
# - the installed velmor.exe starts, shows "Quadratische Gleichung" and ends by "Ende" with
#   exit code 0 (on a private desktop, on_desktop.sh); velmor-cli.exe computes;
# - a package whose last version number is one higher (made here from the same staged
#   files, its programs' file versions raised) upgrades it: one entry remains, with the new
#   version, and the installed files are the new package's; chosen with ADDLOCAL, the
#   feature VelmorPath puts the folder on the system's PATH;
# - the older package is then refused (a newer Velmor is installed) and changes nothing;
# - the silent uninstall leaves no file, folder, registry key or PATH entry of Velmor.
#
#   tests/win32/msi_test.sh MSI DRIVER_EXE PREFIX STAGE
#
# MSI is velmor-<version>-x64.msi, STAGE the folder of the files it was made of
# (packaging/windows/stage in the build). PREFIX is removed and made anew. Exit code 0 when
# all held.
set -euo pipefail
msi=$(realpath "$1") driver=$(realpath "$2") prefix=$(realpath -m "$3") stage=$(realpath "$4")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
# velmor-<version>-x64.msi
version=$(basename "$msi" | sed -n 's/^velmor-\(.*\)-x64\.msi$/\1/p')
for tool in wine wixl msibuild msiinfo python3; do
  command -v "$tool" >/dev/null || { echo "FAIL  $tool is not installed (bash scripts/install-deps --windows)"; exit 1; }
done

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
environment_key='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
folder='C:\Program Files\Velmor\'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What of Velmor the machine holds: files and folders named so, and registry values and keys
# that mention it (the system's PATH among them).
traces() {
  (cd "$drive" && find . -iname '*velmor*' | sort)
  for hive in HKLM HKCU; do
    wine reg export "$hive" "$work/$hive.reg" /y >/dev/null 2>&1 || true
    iconv -f UTF-16LE -t UTF-8 "$work/$hive.reg" 2>/dev/null | grep -i 'velmor' | sort || true
  done
}
# The entries of the installed programs named Velmor: one line "version<TAB>location" each.
entries() {
  wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | awk '
    /^HKEY_/ { if (name == "Velmor") print version "\t" location; name = version = location = ""; next }
    $1 == "DisplayName" { sub(/^ *DisplayName *REG_SZ */, ""); name = $0 }
    $1 == "DisplayVersion" { version = $3 }
    $1 == "InstallLocation" { sub(/^ *InstallLocation *REG_SZ */, ""); location = $0 }
    END { if (name == "Velmor") print version "\t" location }'
}
system_path() { wine reg query "$environment_key" /v PATH 2>/dev/null | tr -d '\r' | sed -n 's/^ *PATH *REG[_A-Z]* *//p'; }
file_version() { python3 "$here/pe_resources.py" version "$1" | sed -n 's/^file_version //p'; }
install() {  # install MSI [PROPERTY=VALUE...]: msiexec's exit code
  local package=$1
  shift
  local code=0
  wine msiexec /i "$(windows_path "$package")" /qn "$@" || code=$?
  wineserver --wait || true
  return "$code"
}

traces >"$work/before"

# ---- The package as built -------------------------------------------------------------
if install "$msi"; then ok "msiexec /i /qn"; else fail "msiexec /i /qn: exit code $?"; fi
for file in velmor.exe velmor-cli.exe README.txt COPYING.txt; do
  [ -f "$install_dir/$file" ] || fail "not installed: Program Files/Velmor/$file"
done
if [ -f "${shortcuts[0]}" ] || [ -f "${shortcuts[1]}" ]; then
  ok "Start-menu entry Velmor.lnk"
else
  fail "no Start-menu entry Velmor.lnk"
fi
# The machine's list of installed programs names it, with its version and folder, and offers
# removal.
if [ "$(entries)" = "$version	$folder" ] &&
   wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | grep -A30 'DisplayName *REG_SZ *Velmor$' | grep -q UninstallString; then
  ok "one entry Velmor $version in the installed programs, InstallLocation $folder"
else
  fail "the installed programs' entries of Velmor (version, InstallLocation): $(entries | tr '\t\n' ' |'), expected $version $folder, with an uninstall command"
fi
# velmor-cli's README: a Windows text (UTF-8 with its mark, CR LF only) with the Windows
# examples, none of the Unix ones.
readme="$install_dir/README.txt"
if [ -f "$readme" ]; then
  before=$failures
  [ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "README.txt does not begin with the UTF-8 mark"
  [ "$(grep -c $'\r$' "$readme")" = "$(grep -c '' "$readme")" ] || fail "README.txt has lines without CR LF"
  grep -q 'C:\\> velmor-cli solve' "$readme" || fail "README.txt has no Command Prompt example"
  grep -qE 'printf|build/velmor-cli|\| *head|apt(-get)? install|\$ velmor' "$readme" && fail "README.txt holds Unix examples"
  grep -q "velmor-cli $version for Windows" "$readme" || fail "README.txt does not name velmor-cli $version"
  ((failures == before)) && ok "README.txt beside velmor-cli.exe, a Windows text"
fi
case "$(system_path)" in
  *"$folder"*) fail "the folder is on the PATH without the feature being chosen" ;;
  *) ok "the folder is not on the PATH by default" ;;
esac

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
bash "$here/on_desktop.sh" bash -c start_and_end || fail "the installed velmor.exe (exit code $?)"
wineserver --wait || true

# ---- A package whose last number is one higher upgrades it ------------------------------
IFS=. read -r -a numbers <<<"$version"
while ((${#numbers[@]} < 4)); do numbers+=(0); done
newer="${numbers[0]}.${numbers[1]}.${numbers[2]}.$((numbers[3] + 1))"
cp -r "$stage" "$work/stage"
for exe in velmor.exe velmor-cli.exe; do
  python3 "$here/pe_resources.py" set-file-version "$work/stage/$exe" "$newer"
done
newer_msi="$work/velmor-$newer-x64.msi"
python3 "$source_dir/packaging/windows/make_msi.py" "$(command -v wixl)" "$(command -v msibuild)" \
  "$(command -v msiinfo)" "$work/stage" "$newer" "$newer_msi" >/dev/null

if install "$newer_msi" ADDLOCAL=ALL; then ok "msiexec /i of $newer over $version"; else fail "msiexec /i of $newer: exit code $?"; fi
if [ "$(entries)" = "$newer	$folder" ]; then
  ok "one entry Velmor $newer remains"
else
  fail "after the upgrade the installed programs list: $(entries | tr '\t\n' ' |'), expected only $newer"
fi
for file in velmor.exe velmor-cli.exe README.txt COPYING.txt; do
  cmp -s "$work/stage/$file" "$install_dir/$file" || fail "after the upgrade $file is not the new package's"
done
for exe in velmor.exe velmor-cli.exe; do
  [ "$(file_version "$install_dir/$exe")" = "$newer" ] || fail "the installed $exe has file version $(file_version "$install_dir/$exe")"
done
case "$(system_path)" in
  *"$folder"*) ok "the feature VelmorPath puts the folder on the system's PATH" ;;
  *) fail "ADDLOCAL=ALL did not put the folder on the PATH: $(system_path)" ;;
esac
# A new prompt finds velmor-cli by the PATH.
wineserver -k 2>/dev/null || true
found=$(wine cmd /c velmor-cli --version 2>&1 | tr -d '\r' || true)
[ "$found" = "velmor-cli $version" ] && ok "velmor-cli starts by its name from a new prompt" ||
  fail "velmor-cli by its name from a new prompt printed: $found"
wineserver --wait || true

# ---- The older package is refused now -------------------------------------------------
if install "$msi"; then fail "the older package $version installed over $newer"; else ok "the older package is refused"; fi
[ "$(entries)" = "$newer	$folder" ] || fail "after the refused downgrade the installed programs list: $(entries | tr '\t\n' ' |')"
[ "$(file_version "$install_dir/velmor-cli.exe")" = "$newer" ] || fail "the refused downgrade changed velmor-cli.exe"

# ---- Removal --------------------------------------------------------------------------
if wine msiexec /x "$(windows_path "$newer_msi")" /qn; then ok "msiexec /x /qn"; else fail "msiexec /x /qn: exit code $?"; fi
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
