#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs two builds of velmor-cli on the fixed corpus in corpus/ and fails unless they print
# the same bytes: standard output, standard error and exit code, for every subcommand, both
# decimal symbols (given with --separator and read from a C and a German locale), --values,
# --naive-roots, --help and --version.
#
#   tests/cross/compare_cli.sh REFERENCE_CLI CANDIDATE_CLI
#
# Either program may be a wrapper that starts the real one, e.g. the velmor-cli-emulated
# that a cross build writes beside its velmor-cli (qemu for arm64, wine for Windows).
#
# The German locale is compiled into a folder of this run's own (LOCPATH), so it need not be
# installed; without the Debian package locales the runs under it are left out, said so.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 REFERENCE_CLI CANDIDATE_CLI" >&2
  exit 2
fi
reference=$1
candidate=$2
corpus=$(cd "$(dirname "$0")/corpus" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The corpus is written with "."; for "," both marks trade places, so a text that was
# valid stays valid and one with the wrong mark stays wrong.
for name in solve read format; do
  cp "$corpus/$name.txt" "$work/$name.dot"
  LC_ALL=C tr '.,' ',.' <"$corpus/$name.txt" >"$work/$name.comma"
done

# Each run: input file, locale, expected exit code, then the arguments.
runs=(
  "solve.dot     C.UTF-8      0 solve --separator ."
  "solve.comma   C.UTF-8      0 solve --separator ,"
  "solve.dot     C.UTF-8      0 solve --values --separator ."
  "solve.comma   C.UTF-8      0 solve --values --naive-roots --separator ,"
  "solve.dot     C.UTF-8      0 solve --naive-roots --separator ."
  "solve.dot     C.UTF-8      0 solve"
  "read.dot      C.UTF-8      0 read --separator ."
  "read.comma    C.UTF-8      0 read --separator ,"
  "format.dot    C.UTF-8      0 format --separator ."
  "format.comma  C.UTF-8      0 format --separator ,"
  "solve.dot     C.UTF-8      2 solve --separator .."
  "solve.comma   de_DE.UTF-8  0 solve"
  "read.comma    de_DE.UTF-8  0 read"
  "format.comma  de_DE.UTF-8  0 format"
  "solve.dot     de_DE.UTF-8  0 solve --separator ."
  "solve.dot     C.UTF-8      0 --help"
  "solve.dot     C.UTF-8      0 --version"
  "solve.dot     C.UTF-8      0 solve -h"
)

locales=$work/locales
mkdir -p "$locales"
german=yes
if ! localedef -i de_DE -f UTF-8 "$locales/de_DE.UTF-8" >/dev/null 2>&1 && [ ! -d "$locales/de_DE.UTF-8" ]; then
  german=
  echo "compare_cli: no German locale definition to compile (Debian package locales): German runs left out" >&2
fi

# Runs one program on one input under one locale (LANG, as a user's session sets it),
# leaving out, err and the exit code under $work/$2.
run_one() {
  local program=$1 tag=$2 input=$3 locale=$4
  shift 4
  local code=0
  env -u LC_ALL -u LC_NUMERIC -u LANGUAGE LOCPATH="$locales" LANG="$locale" \
    "$program" "$@" <"$work/$input" >"$work/$tag.out" 2>"$work/$tag.err" || code=$?
  echo "$code" >"$work/$tag.code"
}

failures=0
lines=0
done_runs=0
for run in "${runs[@]}"; do
  read -r input locale expected arguments <<<"$run"
  read -ra argv <<<"$arguments"
  if [ "$locale" != C.UTF-8 ] && [ -z "$german" ]; then continue; fi
  done_runs=$((done_runs + 1))
  run_one "$reference" reference "$input" "$locale" "${argv[@]}"
  run_one "$candidate" candidate "$input" "$locale" "${argv[@]}"
  label="LANG=$locale velmor-cli $arguments < $input"
  # Both must exit as expected and, on success, answer every input line: two programs that
  # fail alike would otherwise agree.
  for side in reference candidate; do
    code=$(cat "$work/$side.code")
    if [ "$code" != "$expected" ]; then
      echo "FAIL $label: $side exited with $code, expected $expected" >&2
      sed -n 1,5p "$work/$side.err" >&2
      failures=$((failures + 1))
    elif [ "$expected" = 0 ] && [[ " $arguments " != *" --help "* && " $arguments " != *" --version "* &&
                                   " $arguments " != *" -h "* ]] &&
         [ "$(wc -l <"$work/$side.out")" != "$(wc -l <"$work/$input")" ]; then
      echo "FAIL $label: $side wrote $(wc -l <"$work/$side.out") lines for $(wc -l <"$work/$input")" >&2
      failures=$((failures + 1))
    fi
  done
  for stream in out err code; do
    if ! cmp -s "$work/reference.$stream" "$work/candidate.$stream"; then
      echo "FAIL $label: the $stream differs (< reference, > candidate)" >&2
      diff -a "$work/reference.$stream" "$work/candidate.$stream" | head -20 >&2 || true
      failures=$((failures + 1))
    fi
  done
  lines=$((lines + $(wc -l <"$work/$input")))
done

if ((failures > 0)); then
  echo "compare_cli: $failures differences in $done_runs runs" >&2
  exit 1
fi
echo "compare_cli: $done_runs runs, $lines input lines, identical output"
