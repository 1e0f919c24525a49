// FormatFloat("0.0000") against snprintf("%.4Lf") on the same values (target: at most 0.25x
// the time of snprintf).
#include <cstdio>

#include "bench/bench_inputs.h"
#include "text/format_float.h"

namespace {

const std::vector<long double>& Values() {
  static const auto values = velmor::bench::ResultValueMix(velmor::bench::kBatch);
  return values;
}

void BM_FormatFloat(benchmark::State& state) {
  for (auto _ : state)
    for (long double value : Values())
      benchmark::DoNotOptimize(velmor::FormatFloat(velmor::kFourDecimals, value));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Values().size()));
}
BENCHMARK(BM_FormatFloat);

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
