#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang in their own build directory and runs each for a
# bounded time on a copy of its seed corpus. Exits non-zero on any finding.
#
#   tests/fuzz/run.sh [build-dir] [seconds-per-target]
# Defaults: <repo>/build-fuzz and 20 seconds (about a minute and a half for the targets).
set -eu

fuzz_dir=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$fuzz_dir/../.." && pwd)
build=${1:-$repo/build-fuzz}
seconds=${2:-20}

# In CI (CI=true) a warning fails the build.
warnings=
if [ "${CI:-}" = true ]; then warnings=-DCMAKE_COMPILE_WARNING_AS_ERROR=ON; fi
CXX=${CXX:-clang++} cmake -S "$fuzz_dir/project" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo $warnings
cmake --build "$build" -j2

status=0
targets="str_to_float format_float cli_lines"
case $(uname -m) in x86_64) targets="$targets extended_x87" ;; esac  # needs the x87
for target in $targets; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  # Every target has its seed corpus (the normal build replays it): a missing one fails.
  cp "$fuzz_dir/corpus/$target/"* "$corpus/"
  case $target in
    str_to_float) max_len=4200 ;;   # past the 4061-character message limit
    format_float) max_len=11 ;;     # ten bytes of a pattern and one for the separator
    cli_lines) max_len=8192 ;;
    extended_x87) max_len=20 ;;     # two ten-byte operands
  esac
  log="$build/$target.log"
  if "$build/${target}_fuzzer" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1; then
    result=ok
  else
    result=FINDING
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "$target: $result, ${runs:-?} executions in ${seconds} s (log: $log)"
  if [ "$result" = FINDING ]; then
    grep -E "property failed|ERROR|runtime error|SUMMARY" "$log" | head -n 5
    ls "$findings"
  fi
done
exit $status
