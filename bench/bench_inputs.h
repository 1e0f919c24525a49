// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs shared by the benchmarks: fixed pseudo-random mixes, the same for both sides of
// every comparison, and the start-up that every benchmark program runs.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "text/number_settings.h"

namespace velmor::bench {

// Texts per batch: large enough to defeat branch prediction on the mix, small enough for
// the first-level cache.
inline constexpr std::size_t kBatch = 4096;

inline std::string RandomDigits(std::mt19937_64& rng, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) {
    const int low = i == 0 && count > 1 ? 1 : 0;  // no leading zero
    digits.push_back(static_cast<char>('0' + low + static_cast<int>(rng() % (10 - low))));
  }
  return digits;
}

// Integers, decimals and exponent forms in turn, 1 to 20 mantissa digits, about half of
// them negative. Written with ".", which both readers are set to.
inline std::vector<std::string> NumberTextMix(std::size_t count, std::uint64_t seed = 1) {
  std::mt19937_64 rng(seed);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < count; ++i) {
    const int digitCount = 1 + static_cast<int>(rng() % 20);
    std::string text = rng() % 2 ? "-" : "";
    std::string digits = RandomDigits(rng, digitCount);
    switch (i % 3) {
      case 0:  // integer
        text += digits;
        break;
      case 1:  // decimal, the point anywhere inside or at either end
        digits.insert(rng() % (digits.size() + 1), 1, '.');
        text += digits;
        break;
      case 2:  // exponent form, well inside the range of both readers
        if (digits.size() > 1) digits.insert(1, 1, '.');
        text += digits + (rng() % 2 ? "e-" : "e") + std::to_string(rng() % 300);
        break;
    }
    texts.push_back(text);
  }
  return texts;
}

// Values as the window shows them: 40-bit significands (widened Real6 values), magnitudes
// 10^-5 to 10^15, both signs.
inline std::vector<long double> ResultValueMix(std::size_t count, std::uint64_t seed = 2) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<long double> decades(-5, 15);
  std::vector<long double> values;
  for (std::size_t i = 0; i < count; ++i) {
    long double x = std::pow(10.0L, decades(rng));
    int exponent;
    const long double fraction = std::frexp(x, &exponent);
    x = std::ldexp(std::round(std::ldexp(fraction, 40)), exponent - 40);  // 40 bits
    values.push_back(rng() % 2 ? -x : x);
  }
  return values;
}

// Ordinary equations as three field texts: a of 1 to 9, sometimes with one decimal; b and c
// of up to three digits before and two after the point, both signs. About a third of them
// have no real root.
struct EquationTexts {
  std::string a, b, c;
};

inline void AppendDecimals(std::string& text, std::uint64_t decimals) {
  text.push_back('.');
  text += std::to_string(decimals);
}

inline std::vector<EquationTexts> EquationMix(std::size_t count, std::uint64_t seed = 3) {
  std::mt19937_64 rng(seed);
  const auto coefficient = [&rng] {
    std::string text = rng() % 2 ? "-" : "";
    text += std::to_string(rng() % 1000);
    if (rng() % 2) AppendDecimals(text, 10 + rng() % 90);
    return text;
  };
  std::vector<EquationTexts> equations;
  for (std::size_t i = 0; i < count; ++i) {
    std::string a = std::to_string(1 + rng() % 9);
    if (rng() % 4 == 0) AppendDecimals(a, rng() % 10);
    std::string b = coefficient();
    std::string c = coefficient();
    equations.push_back({a, b, c});
  }
  return equations;
}

// The program's start: "." as the decimal symbol (the C library's
// readers use it too), then the benchmarks.
inline int RunBenchmarks(int argc, char** argv) {
  DecimalSeparator = '.';
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace velmor::bench
