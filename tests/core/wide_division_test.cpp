// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 128-by-64-bit division of core/compiler.h: the portable long division, which only
// processors without such an instruction use, held against the processor's division (where
// there is one) and against the compiler's general 128-bit division, on operands that seek
// out the corrections of its quotient digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/compiler.h"

namespace velmor {
namespace {

std::string Hex(UInt128 x) {
  char text[40];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(x >> 64),
                static_cast<unsigned long long>(x));
  return text;
}

// Empty when all three divisions agree with each other and with the definition.
std::string Disagreement(UInt128 dividend, std::uint64_t divisor) {
  const UInt128 exactQuotient = dividend / divisor;
  const auto exactRemainder = static_cast<std::uint64_t>(dividend % divisor);
  std::uint64_t portableRemainder = ~std::uint64_t{0}, nativeRemainder = ~std::uint64_t{0};
  const std::uint64_t portable = DivideWidePortable(dividend, divisor, portableRemainder);
  const std::uint64_t native = DivideWide(dividend, divisor, nativeRemainder);
  if (portable == exactQuotient && portableRemainder == exactRemainder && native == exactQuotient &&
      nativeRemainder == exactRemainder)
    return {};
  return Hex(dividend) + " / " + Hex(divisor) + ": exact " + Hex(exactQuotient) + " r " + Hex(exactRemainder) +
         ", portable " + Hex(portable) + " r " + Hex(portableRemainder) + ", native " + Hex(native) + " r " +
         Hex(nativeRemainder);
}

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kAll = ~std::uint64_t{0};
constexpr std::uint64_t kLowDigit = 0xFFFFFFFFu;

// Divisors whose 32-bit digits sit at their limits: the upper digit just above 2^31 makes
// the first estimate of each quotient digit too large by up to two; a lower digit of all
// ones makes the correction test decide by the last bit.
std::vector<std::uint64_t> EdgeDivisors() {
  std::vector<std::uint64_t> divisors;
  for (const std::uint64_t high : {std::uint64_t{0x80000000}, std::uint64_t{0x80000001}, std::uint64_t{0xC0000000},
                                   std::uint64_t{0xFFFFFFFE}, std::uint64_t{0xFFFFFFFF}})
    for (const std::uint64_t low : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{0x7FFFFFFF},
                                    std::uint64_t{0x80000000}, kLowDigit - 1, kLowDigit})
      divisors.push_back(high << 32 | low);
  return divisors;
}

// Upper halves of the dividend for `divisor`: the smallest, the largest the quotient allows,
// and those near the digit boundaries.
std::vector<std::uint64_t> EdgeHighs(std::uint64_t divisor) {
  std::vector<std::uint64_t> highs = {0, 1, kLowDigit, kLowDigit + 1, divisor >> 1, divisor >> 32,
                                      (divisor >> 32) << 32, divisor - 1, divisor - 2, divisor - kLowDigit};
  std::erase_if(highs, [divisor](std::uint64_t high) { return high >= divisor; });
  return highs;
}

const std::uint64_t kEdgeLows[] = {0, 1, kLowDigit - 1, kLowDigit, std::uint64_t{1} << 32, kTop - 1, kTop, kAll - 1, kAll};

TEST(WideDivision, AgreesOnEdgeOperands) {
  int failures = 0;
  for (const std::uint64_t divisor : EdgeDivisors()) {
    for (const std::uint64_t high : EdgeHighs(divisor)) {
      for (const std::uint64_t low : kEdgeLows) {
        const std::string disagreement = Disagreement(UInt128{high} << 64 | low, divisor);
        if (!disagreement.empty() && ++failures <= 10) ADD_FAILURE() << disagreement;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

// Dividends just below a multiple of the divisor and just at it: the remainder is the
// largest there is, then zero, which is where a digit corrected once too often or too
// seldom shows.
TEST(WideDivision, AgreesNextToMultiplesOfTheDivisor) {
  std::mt19937_64 random(20261215);
  int failures = 0;
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t divisor = random() | kTop;
    if (i % 4 == 0) divisor = (divisor & ~kLowDigit) | (random() % 2 ? kLowDigit : 0);
    if (i % 8 == 1) divisor = (std::uint64_t{0x80000000} << 32) | (random() & kLowDigit);
    const std::uint64_t quotient = i % 3 == 0 ? kAll - (random() & 0xFF) : random();
    const UInt128 multiple = UInt128{quotient} * divisor;
    for (const UInt128 dividend : {multiple, multiple + divisor - 1, multiple + 1}) {
      if ((dividend >> 64) >= divisor) continue;  // the quotient would not fit
      const std::string disagreement = Disagreement(dividend, divisor);
      if (!disagreement.empty() && ++failures <= 10) ADD_FAILURE() << disagreement;
    }
  }
  EXPECT_EQ(failures, 0);
}

// Plain random operands within the division's contract.
TEST(WideDivision, AgreesOnRandomOperands) {
  std::mt19937_64 random(7);
  int failures = 0;
  for (int i = 0; i < 500000; ++i) {
    const std::uint64_t divisor = random() | kTop;
    const std::uint64_t high = random() % divisor;
    const std::string disagreement = Disagreement(UInt128{high} << 64 | random(), divisor);
    if (!disagreement.empty() && ++failures <= 10) ADD_FAILURE() << disagreement;
  }
  EXPECT_EQ(failures, 0);
}

// The portable division is a constant expression: the compiler checks one case itself.
constexpr std::uint64_t RemainderOf(UInt128 dividend, std::uint64_t divisor) {
  std::uint64_t remainder = 0;
  DivideWidePortable(dividend, divisor, remainder);
  return remainder;
}
static_assert(RemainderOf(UInt128{kTop - 1} << 64 | kAll, kTop) == kTop - 1);

}  // namespace
}  // namespace velmor
