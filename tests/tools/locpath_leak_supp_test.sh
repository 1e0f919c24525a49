#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The LOCPATH suppression must hold however the glibc frame is symbolised. For each
# name, the probe's leak is reported under that name without the file and is
# suppressed with it.
set -uo pipefail
probe=$1 supp=$2
export ASAN_OPTIONS=detect_leaks=1
status=0
for name in argz_add_sep __argz_add_sep; do
  report=$(LSAN_OPTIONS=exitcode=23 "$probe" "$name" 2>&1); rc=$?
  if [ "$rc" -ne 23 ] || ! grep -Eq "in $name[ (]" <<<"$report"; then
    echo "FAIL: no leak reported in $name without suppressions (exit $rc):"; echo "$report"; status=1
  fi
  report=$(LSAN_OPTIONS="exitcode=23:print_suppressions=0:suppressions=$supp" "$probe" "$name" 2>&1); rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "FAIL: the leak in $name is not suppressed (exit $rc):"; echo "$report"; status=1
  fi
done
exit "$status"
