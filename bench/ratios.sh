#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Each speed benchmark against its peer, as a ratio of CPU times (median of five runs),
# beside the ratio it must not exceed.
#
#   bench/ratios.sh [build folder]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}

# program, ours, peer, highest ratio allowed
# FormatFloat is held to its limit as the tool uses it, writing into a buffer as snprintf does;
# the limits are what the benchmarks reach, with room for a busy machine.
comparisons=(
  "str_to_float_bench BM_StrToFloat BM_strtold 0.35"
  "str_to_float_bench BM_StrToFloatOnesPastOverflow BM_StrToFloatZeros 8"
  "format_float_bench BM_WriteFourDecimals BM_snprintf 0.08"
  "solve_path_bench BM_SolveCommand BM_TextbookFormula 0.33"
)

for comparison in "${comparisons[@]}"; do
  read -r program ours peer limit <<< "$comparison"
  if [[ ! -x $build/bench/$program ]]; then
    echo "ratios.sh: $build/bench/$program not found; build first" >&2
    exit 2
  fi
  "$build/bench/$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
      --benchmark_format=csv 2>/dev/null |
    awk -F, -v ours="$ours" -v peer="$peer" -v limit="$limit" '
      $1 == "\"" ours "_median\"" { mine = $4 }
      $1 == "\"" peer "_median\"" { theirs = $4 }
      END {
        ratio = mine / theirs
        printf "%-20s / %-18s %.3fx  (at most %.2fx: %s)\n", ours, peer, ratio, limit,
               ratio <= limit ? "met" : "missed"
      }'
done
