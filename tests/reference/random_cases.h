// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random cases for the comparisons: each case draws from its own generator, derived
// from the run's seed, the group's name and the case number, so any one case can be replayed
// alone (VELMOR_REFERENCE_SEED and VELMOR_REFERENCE_CASE).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/reference/reference_real6.h"

namespace velmor::reference {

class CaseRandom {
 public:
  CaseRandom(std::uint64_t seed, std::string_view group, std::uint64_t index);

  std::uint64_t Next();
  // Uniform in [low, high].
  long Between(long low, long high);
  bool Percent(int chance) { return Between(0, 99) < chance; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Between(0, N - 1)];
  }

 private:
  std::uint64_t state_;
};

// An Extended pattern that the processor accepts as an operand (zero, subnormal, normal,
// infinity, NaN), of any magnitude.
ExtendedBits AnyExtended(CaseRandom& random);
// Ten arbitrary bytes, unnormals and pseudo-denormals included.
ExtendedBits AnyPattern(CaseRandom& random);
// A normal Extended with the given biased exponent and a random significand.
ExtendedBits NormalWithExponent(CaseRandom& random, int biasedExponent);
// `x` moved by `units` units in the last place of its significand (within its binade).
ExtendedBits StepUnits(ExtendedBits x, long units);

Real6Bytes AnyReal6(CaseRandom& random);
// A non-zero Real6 with an exponent byte in [low, high].
Real6Bytes Real6WithExponent(CaseRandom& random, int low, int high);

// A text of one of the shapes a number field may hold, valid or just past a limit.
std::string NumberText(CaseRandom& random, char separator);

// A text for messages: printable ASCII as it is, other bytes as \xNN, long texts shortened.
std::string Printable(std::string_view text);

}  // namespace velmor::reference
