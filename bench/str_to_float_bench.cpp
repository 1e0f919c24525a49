// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// StrToFloat against strtold on the same texts (target: at most 0.35x the time of strtold).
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

}  // namespace

int main(int argc, char** argv) { return velmor::bench::RunBenchmarks(argc, argv); }
