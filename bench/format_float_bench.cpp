// FormatFloat("0.0000") against snprintf("%.4Lf") on the same values (target: at most 0.25x
// the time of snprintf).
#include <cstdio>
#include <cstring>

#include "bench/bench_inputs.h"
#include "text/format_float.h"

namespace {

const std::vector<long double>& Values() {
  static const auto values = velmor::bench::ResultValueMix(velmor::bench::kBatch);
  return values;
}

// The same values as Extended: the ten bytes of each long double.
const std::vector<velmor::ExtendedBits>& ValueBits() {
  static const auto bits = [] {
    std::vector<velmor::ExtendedBits> all;
    for (long double value : Values()) {
      velmor::ExtendedBits b;
      std::memcpy(&b.significand, &value, 8);
      std::memcpy(&b.signExponent, reinterpret_cast<const char*>(&value) + 8, 2);
      all.push_back(b);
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
