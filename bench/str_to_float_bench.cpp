// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// StrToFloat against strtold on the same texts (target: at most 0.35x the time of strtold),
// and a text of digits past a certain overflow against one of zeros.
#include <cstdlib>

#include "bench/bench_inputs.h"
#include "text/str_to_float.h"

namespace {

const std::vector<std::string>& Texts() {
  static const auto texts = velmor::bench::NumberTextMix(velmor::bench::kBatch);
  return texts;
}

void BM_StrToFloat(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& text : Texts()) benchmark::DoNotOptimize(velmor::StrToFloat(text));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Texts().size()));
}
BENCHMARK(BM_StrToFloat);

void BM_strtold(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& text : Texts())
      benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Texts().size()));
}
BENCHMARK(BM_strtold);

// Digits after a certain overflow are only checked, not computed: 4 million 1s (which
// overflow after 4934) cost about what 4 million 0s cost (which never leave the integer
// stretch); computing every digit would cost about sixteen times more.
void BM_StrToFloatOnesPastOverflow(benchmark::State& state) {
  const std::string ones(4000000, '1');
  for (auto _ : state) {
    velmor::ExtendedBits value;
    benchmark::DoNotOptimize(velmor::TryStrToFloatBits(ones, ',', value));
  }
}
BENCHMARK(BM_StrToFloatOnesPastOverflow);

void BM_StrToFloatZeros(benchmark::State& state) {
  const std::string zeros(4000000, '0');
  for (auto _ : state) {
    velmor::ExtendedBits value;
    benchmark::DoNotOptimize(velmor::TryStrToFloatBits(zeros, ',', value));
  }
}
BENCHMARK(BM_StrToFloatZeros);

}  // namespace

int main(int argc, char** argv) { return velmor::bench::RunBenchmarks(argc, argv); }
