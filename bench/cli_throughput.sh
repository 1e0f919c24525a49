#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Throughput of `velmor-cli solve` on ordinary equations, from a file and through a pipe.
#
#   bench/cli_throughput.sh [-n lines] [-r runs] [velmor-cli [other-velmor-cli ...]]
#
# The input is generated first (not timed): integer and decimal coefficients, a of 1 to 9,
# b and c of up to three digits, both signs, with two, one or no real roots; a million lines
# unless -n says otherwise. Each program is run `runs` times (default 5) per input kind, the
# programs taking turns so that the machine's load falls on all of them alike, and the
# medians of the elapsed time and of the tool's own processor time (user and system) are
# reported; on a busy machine the processor time is the steadier figure. With several
# programs, each is also given as a ratio of its times to the first one's. The output of
# each run is checked for one line per input line.
#
# Without programs named, the C-library peer (bench/textbook_cli: strtold, the textbook
# formula in long double, snprintf, the same line loop) runs first and velmor-cli second, so
# that velmor-cli's "ratio to the first" is its time as a share of the peer's.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
lines=1000000
runs=5
while getopts n:r: flag; do
  case $flag in
    n) lines=$OPTARG ;;
    r) runs=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if (($# == 0)); then
  set -- "$root/build/bench/textbook_cli/velmor-textbook-cli" "$root/build/velmor-cli"
fi

for cli in "$@"; do
  if [[ ! -x $cli ]]; then
    echo "cli_throughput.sh: $cli not found; build first" >&2
    exit 2
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v lines="$lines" 'BEGIN {
  srand(1)
  for (i = 0; i < lines; i++) {
    a = int(rand() * 9) + 1
    b = int(rand() * 2000) - 1000
    c = int(rand() * 2000) - 1000
    if (i % 3 == 0) printf "%d\t%d.%d\t%d.%02d\n", a, b, int(rand() * 10), c, int(rand() * 100)
    else printf "%d\t%d\t%d\n", a, b, c
  }
}' > "$work/equations.txt"

# Nanoseconds in a time as the shell's `times` writes it ("1m2.345s").
nanoseconds() { awk -v t="$1" 'BEGIN { split(t, p, /[ms]/); printf "%.0f", (p[1] * 60 + p[2]) * 1e9 }'; }

# One timed run: elapsed and processor nanoseconds on standard output. `times` in the
# subshell counts its one child, the tool (not cat).
run_once() {
  local cli=$1 kind=$2 start end cpu
  start=$(date +%s%N)
  if [[ $kind == file ]]; then
    cpu=$( ("$cli" solve --separator . < "$work/equations.txt" > "$work/results.txt"; times) | tail -n 1)
  else
    cpu=$(cat "$work/equations.txt" | ("$cli" solve --separator . > "$work/results.txt"; times) | tail -n 1)
  fi
  end=$(date +%s%N)
  local written
  written=$(wc -l < "$work/results.txt")
  if ((written != lines)); then
    echo "cli_throughput.sh: $cli: $written output lines for $lines input lines" >&2
    exit 1
  fi
  read -r user system <<< "$cpu"
  echo $((end - start)) $(($(nanoseconds "$user") + $(nanoseconds "$system")))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for kind in file pipe; do
  for ((i = 1; i <= $#; i++)); do : > "$work/times.$i"; done
  for ((run = 1; run <= runs; run++)); do
    i=1
    for cli in "$@"; do
      run_once "$cli" "$kind" >> "$work/times.$i"
      i=$((i + 1))
    done
  done
  first_wall="" first_cpu=""
  i=1
  for cli in "$@"; do
    wall=$(cut -d' ' -f1 "$work/times.$i" | median)
    cpu=$(cut -d' ' -f2 "$work/times.$i" | median)
    [[ -z $first_wall ]] && first_wall=$wall first_cpu=$cpu
    awk -v cli="$cli" -v kind="$kind" -v lines="$lines" -v wall="$wall" -v cpu="$cpu" \
        -v first_wall="$first_wall" -v first_cpu="$first_cpu" -v runs="$runs" -v n=$i 'BEGIN {
      printf "%-4s %s: %d lines in %.3f s, %.2f million lines per second, processor %.3f s (medians of %d)",
             kind, cli, lines, wall / 1e9, lines / (wall / 1e9) / 1e6, cpu / 1e9, runs
      if (n > 1) printf "; ratio to the first: time %.3f, processor %.3f", wall / first_wall, cpu / first_cpu
      printf "\n"
    }'
    i=$((i + 1))
  done
done
