#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under wine, for CTest and the scripts that compare the tools:
#   x86_64-w64-mingw32-wine.sh <prefix> <program.exe> [argument...]
# <prefix> is wine's private folder (WINEPREFIX), made here on first use. Wine's own messages
# are off, and the Mono and Gecko add-ons are never offered (nothing here needs .NET or HTML).
# Programs started at the same time wait for one of them to make the prefix.
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$prefix/.velmor-ready" ]; then
  mkdir -p "$prefix"
  (
    flock 9
    if [ ! -f "$prefix/.velmor-ready" ]; then
      wineboot --init >/dev/null 2>&1 || true
      touch "$prefix/.velmor-ready"
    fi
  ) 9>"$prefix.lock"
fi
exec wine "$@"
