#!/usr/bin/env bash
# Throughput of `velmor-cli solve`: one million ordinary equations, lines per second.
#
#   bench/cli_throughput.sh [path/to/velmor-cli] [lines]
#
# The input is generated first (not timed): integer and decimal coefficients, a of 1 to 9,
# b and c of up to three digits, both signs, with two, one or no real roots. The best of
# three runs is reported; the output of each run is checked for one line per input line.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cli=${1:-$root/build/velmor-cli}
lines=${2:-1000000}
runs=3

if [[ ! -x $cli ]]; then
  echo "cli_throughput.sh: $cli not found; build first" >&2
  exit 2
fi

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

best=""
for ((run = 1; run <= runs; run++)); do
  start=$(date +%s%N)
  "$cli" solve --separator . < "$work/equations.txt" > "$work/results.txt"
  end=$(date +%s%N)
  written=$(wc -l < "$work/results.txt")
  if ((written != lines)); then
    echo "cli_throughput.sh: $written output lines for $lines input lines" >&2
    exit 1
  fi
  elapsed=$((end - start))
  if [[ -z $best ]] || ((elapsed < best)); then best=$elapsed; fi
done

awk -v lines="$lines" -v ns="$best" 'BEGIN {
  printf "velmor-cli solve: %d lines in %.3f s, %.2f million lines per second (best of 3)\n",
         lines, ns / 1e9, lines / (ns / 1e9) / 1e6
}'
