// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// FormatFloat("0.0000") against snprintf("%.4Lf") on the same values. WriteFourDecimals is
// the same conversion into a buffer of the caller's, as velmor-cli writes its answer lines
// and as snprintf writes here: that pair is the one bench/ratios.sh holds to its limit.
// FormatFloat (a std::string per value, as the window takes it) and FormatFourDecimals (a
// text held in place) are measured beside them.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "bench/bench_inputs.h"
#include "text/format_float.h"

namespace {

const std::vector<long double>& Values() {
  static const auto values = velmor::bench::ResultValueMix(velmor::bench::kBatch);
  return values;
}

// The same values as Extended bits: each has a 40-bit significand, so frexp gives it exactly,
// whatever the format of long double.
const std::vector<velmor::ExtendedBits>& ValueBits() {
  static const auto bits = [] {
    std::vector<velmor::ExtendedBits> all;
    for (long double value : Values()) {
      int exponent;
      const long double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
      const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
      all.push_back({significand, static_cast<std::uint16_t>((value < 0 ? 0x8000 : 0) |
                                                             (exponent - 1 + velmor::kExtendedBias))});
    }
    return all;
  }();
  return bits;
}

void BM_FormatFloat(benchmark::State& state) {
  for (auto _ : state)
    for (const velmor::ExtendedBits& value : ValueBits())
      benchmark::DoNotOptimize(velmor::FormatFloat(velmor::kFourDecimals, value));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Values().size()));
}
BENCHMARK(BM_FormatFloat);

void BM_FormatFourDecimals(benchmark::State& state) {
  velmor::FourDecimalsText text;
  for (auto _ : state)
    for (const velmor::ExtendedBits& value : ValueBits()) {
      velmor::FormatFourDecimals(value, text);
      benchmark::DoNotOptimize(text);
    }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Values().size()));
}
BENCHMARK(BM_FormatFourDecimals);

void BM_WriteFourDecimals(benchmark::State& state) {
  char text[velmor::FourDecimalsText::kCapacity];
  for (auto _ : state)
    for (const velmor::ExtendedBits& value : ValueBits()) {
      benchmark::DoNotOptimize(velmor::WriteFourDecimals(value, '.', text));
      benchmark::DoNotOptimize(text);
    }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Values().size()));
}
BENCHMARK(BM_WriteFourDecimals);

void BM_snprintf(benchmark::State& state) {
  char text[64];
  for (auto _ : state)
    for (long double value : Values()) {
      benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.4Lf", value));
      benchmark::DoNotOptimize(text);
    }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Values().size()));
}
BENCHMARK(BM_snprintf);

}  // namespace

int main(int argc, char** argv) { return velmor::bench::RunBenchmarks(argc, argv); }
