// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "text/power_scaling.h"

namespace velmor {
namespace {

// The Extended nearest to the integer n (ties to even), from exact integer arithmetic.
ExtendedBits NearestExtended(const mpz_class& n) {
  // The exact bit count of n, which must be positive: zero has no top bit to normalize.
  const long length = static_cast<long>(mpz_sizeinbase(n.get_mpz_t(), 2));
  mpz_class m;
  long shift = length - 64;
  if (shift <= 0) {
    // Up to 64 bits fit exactly, and the top bit just moves to bit 63. 10 has 4 bits, so m = 10 <<
    // 60 and the exponent field becomes bias + 63 - 60 = bias + 3.
    m = n << -shift;
  } else {
    m = n >> shift;
    const mpz_class rest = n - (m << shift);
    const mpz_class half = mpz_class(1) << (shift - 1);
    if (rest > half || (rest == half && mpz_odd_p(m.get_mpz_t()))) ++m;
    // Rounding up 64 ones gives 2^64, a 65-bit number. Halving it is exact and keeps mpz_export
    // within the single word it writes to.
    if (mpz_sizeinbase(m.get_mpz_t(), 2) > 64) {
      m >>= 1;
      ++shift;
    }
  }
  ExtendedBits bits;
  bits.significand = 0;
  mpz_export(&bits.significand, nullptr, -1, sizeof bits.significand, 0, 0, m.get_mpz_t());
  bits.signExponent = static_cast<std::uint16_t>(kExtendedBias + 63 + shift);
  return bits;
}

// An entry as the table writes it.
std::string Describe(const ExtendedBits& bits) {
  char text[48];
  std::snprintf(text, sizeof text, "Extended({0x%016llXu, 0x%04X})", static_cast<unsigned long long>(bits.significand),
                static_cast<unsigned>(bits.signExponent));
  return text;
}

// Every entry against the exact power; a wrong row prints the literal that belongs there.
TEST(PowersOfTen, EveryEntryIsTheExtendedNearestToTheExactPower) {
  const struct {
    const Extended* table;
    int count, step;
  } tables[] = {{kPowersOfTenSmall, 32, 1}, {kPowersOfTen32, 16, 32}, {kPowersOfTen512, 10, 512}};
  for (const auto& t : tables) {
    for (int i = 0; i < t.count; ++i) {
      mpz_class power;
      mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(i * t.step));
      const ExtendedBits expected = NearestExtended(power);
      EXPECT_EQ(Describe(BitsOf(t.table[i])), Describe(expected)) << "10^" << i * t.step;
    }
  }
}

// 10^27 = 2^27 * 5^27, and 5^27 needs 63 bits; 5^28 needs 66, so 10^28 is the first power that
// must be rounded.
TEST(PowersOfTen, UpTo10To27AreExact) {
  mpz_class exact = 1;
  for (int i = 0; i <= 27; ++i, exact *= 10) {
    const ExtendedBits& bits = kPowersOfTenSmall[i].bits();
    mpz_class significand;
    mpz_import(significand.get_mpz_t(), 1, 1, sizeof bits.significand, 0, 0, &bits.significand);
    const int shift = bits.biasedExponent() - kExtendedBias - 63;
    EXPECT_EQ(shift >= 0 ? mpz_class(significand << shift) : mpz_class(significand >> -shift), exact) << i;
    if (shift < 0) {
      // Shifting down and up again gives the same significand only if the bits dropped were zeros.
      EXPECT_EQ(mpz_class(significand >> -shift << -shift), significand) << i;  // no bits lost
    }
  }
}

// Each factor rounds once, so another order, or combining the factors first, could change the last
// bits. The expected values therefore repeat the steps from the smallest table to the largest.
TEST(PowersOfTen, ScalingUsesTheThreeFactorsInOrder) {
  const auto scaled = [](std::uint64_t m, std::int32_t n) {
    ExtendedStatus status;
    return ScaleByPowerOfTen(FromUnsigned(m), n, status).bits();
  };
  const auto times = [](Extended a, Extended b) {
    ExtendedStatus status;
    return Multiply(a, b, status);
  };
  const auto over = [](Extended a, Extended b) {
    ExtendedStatus status;
    return Divide(a, b, status);
  };
  // 10^-4999: divided by 10^7, by 10^384, by 10^4608, each rounded.
  EXPECT_EQ(scaled(1, -4999), over(over(over(FromUnsigned(1), kPowersOfTenSmall[7]), kPowersOfTen32[12]), kPowersOfTen512[9]).bits());
  // 545 = 1 + 1 * 32 + 1 * 512, so entry 1 of each table is used; at 512 below, the two smaller
  // parts are 0 and must leave the value unchanged.
  EXPECT_EQ(scaled(3, 545), times(times(times(FromUnsigned(3), kPowersOfTenSmall[1]), kPowersOfTen32[1]), kPowersOfTen512[1]).bits());
  EXPECT_EQ(scaled(3, 512), times(FromUnsigned(3), kPowersOfTen512[1]).bits());
  EXPECT_EQ(scaled(5, 0), FromUnsigned(5).bits());
}

}  // namespace
}  // namespace velmor
