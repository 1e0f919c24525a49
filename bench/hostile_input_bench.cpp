// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// StrToFloat on texts of 10^5 and 10^6 characters: the time must grow linearly with the
// length (no quadratic copies; the 4096-character message rule holds for the long failures).
// Compare the two sizes of each shape: the "ns_per_char" counter stays about the same, and
// the 10^6 run takes at most ten times the 10^5 run.
#include <benchmark/benchmark.h>

#include <string>

#include "core/exceptions.h"
#include "text/number_settings.h"
#include "text/str_to_float.h"

namespace {

using velmor::StrToFloat;

// Each shape makes a text of exactly `length` characters.
std::string LeadingZeros(std::size_t length) {  // converts: the value is 1
  return std::string(length - 1, '0') + "1";
}
std::string ManyDigits(std::size_t length) {  // overflows the accumulation: fails
  std::string text;
  text.reserve(length);
  for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('1' + i % 9);
  return text;
}
std::string LongFraction(std::size_t length) {  // converts: 10^-(length - 1) is zero
  return "," + std::string(length - 2, '0') + "1";
}
std::string Blanks(std::size_t length) {  // converts: blanks around 5
  return std::string(length / 2, ' ') + "5" + std::string(length - length / 2 - 1, ' ');
}
std::string Separators(std::size_t length) { return std::string(length, ','); }  // fails
std::string Letters(std::size_t length) {  // fails at the end, after the digits
  return std::string(length - 1, '7') + "x";
}
std::string Mixed(std::size_t length) {  // digits, separators, blanks and letters in turn
  static const std::string kPiece = "12,5 e+x";
  std::string text;
  text.reserve(length);
  while (text.size() < length) text += kPiece[text.size() % kPiece.size()];
  return text;
}

template <std::string (*MakeText)(std::size_t)>
void BM_StrToFloat(benchmark::State& state) {
  velmor::DecimalSeparator = ',';
  const std::string text = MakeText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(StrToFloat(text));
    } catch (const velmor::EConvertError& failure) {
      benchmark::DoNotOptimize(failure.Message().size());
    }
  }
  state.SetComplexityN(state.range(0));
  state.counters["ns_per_char"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

#define VELMOR_HOSTILE_BENCHMARK(shape)                                     \
  BENCHMARK_TEMPLATE(BM_StrToFloat, shape)                                  \
      ->Arg(100000)                                                         \
      ->Arg(1000000)                                                        \
      ->Unit(benchmark::kMicrosecond)                                       \
      ->Complexity(benchmark::oN)

VELMOR_HOSTILE_BENCHMARK(LeadingZeros);
VELMOR_HOSTILE_BENCHMARK(ManyDigits);
VELMOR_HOSTILE_BENCHMARK(LongFraction);
VELMOR_HOSTILE_BENCHMARK(Blanks);
VELMOR_HOSTILE_BENCHMARK(Separators);
VELMOR_HOSTILE_BENCHMARK(Letters);
VELMOR_HOSTILE_BENCHMARK(Mixed);

}  // namespace

BENCHMARK_MAIN();
