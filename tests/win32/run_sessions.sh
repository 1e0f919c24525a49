#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The native window under wine, on a private desktop (on_desktop.sh): the Win32 test driver
# plays the desktop session table (tests/desktop/sessions.tsv) on velmor.exe and checks its
# layout, keyboard, long texts, show modes and ends, once under German settings and once in
# the C locale; then the layout and the boxes alone at 96, 120, 144 and 192 pixels per inch
# (100, 125, 150 and 200 %).
#
#   tests/win32/run_sessions.sh WINE_RUNNER WINE_PREFIX DRIVER_EXE VELMOR_EXE
#
# WINE_RUNNER is the build's wrapper (cmake/toolchains/x86_64-w64-mingw32-wine.sh), which
# makes WINE_PREFIX on first use. Exit code 0 when everything passed in both locales; 77 when
# the desktop's tools are missing.
set -euo pipefail
runner=$1 prefix=$2 driver=$3 velmor=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
sessions=$here/../desktop/sessions.tsv

# Wine sees the Unix root as drive Z:.
windows_path() { printf 'Z:%s' "$(realpath "$1" | tr / '\\')"; }

play() {
  local failed=0
  # Wine takes the Windows locale from the Unix one named here; it need not be installed.
  for locale in "de_DE.UTF-8 ," "C ."; do
    set -- $locale
    echo "== $1"
    LC_ALL=$1 sh "$runner" "$prefix" "$driver" "$(windows_path "$velmor")" "$(windows_path "$sessions")" "$2" || failed=1
  done
  # At every display scale the window grows whole with its fonts: every control inside the
  # client area, nothing clipped, the boxes in proportion. Wine reads the setting when a
  # program starts; 96 is put back afterwards.
  for dpi in 96 120 144 192; do
    WINEPREFIX=$prefix wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1
    sh "$runner" "$prefix" "$driver" --layout "$(windows_path "$velmor")" || failed=1
  done
  WINEPREFIX=$prefix wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
  # The prefix's server goes with the desktop.
  WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
  return $failed
}

export -f play windows_path
export runner prefix driver velmor sessions
exec bash "$here/on_desktop.sh" bash -c play
