// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>

#include "support/extended_literals.h"
#include "text/power_scaling.h"

namespace velmor {
namespace {

using testing::Exact;
using testing::Nearest;
using testing::Pow10;

// An entry as the table writes it.
std::string Describe(const ExtendedBits& bits) {
  char text[48];
  // The longest result is 39 characters (12 + 16 + 5 + 4 + 2), so with its terminating null it
  // fits the 48 bytes.
  std::snprintf(text, sizeof text, "Extended({0x%016llXu, 0x%04X})", static_cast<unsigned long long>(bits.significand),
                static_cast<unsigned>(bits.signExponent));
  return text;
}

// Every entry against the exact power; a wrong row prints the literal that belongs there.
TEST(PowersOfTen, EveryEntryIsTheExtendedNearestToTheExactPower) {
  // Entry i of a table stands for 10^(i * step): the last rows are 10^31, 10^480 and 10^4608.
  const struct {
    const Extended* table;
    int count, step;
  } tables[] = {{kPowersOfTenSmall, 32, 1}, {kPowersOfTen32, 16, 32}, {kPowersOfTen512, 10, 512}};
  for (const auto& t : tables) {
    for (int i = 0; i < t.count; ++i) {
      const ExtendedBits expected = Nearest(Pow10(i * t.step)).bits();
      EXPECT_EQ(Describe(t.table[i].bits()), Describe(expected)) << "10^" << i * t.step;
    }
  }
}

// 10^27 is 2^27 * 5^27, and 5^27 (about 7.45 * 10^18) fits a 64-bit significand; 5^28 no longer
// does, so later entries can be rounded.
TEST(PowersOfTen, UpTo10To27AreExact) {
  for (int i = 0; i <= 27; ++i) EXPECT_EQ(Exact(kPowersOfTenSmall[i]), Pow10(i)) << i;
}

// Each step rounds, so the order of the factors can change the last bits; the expected values
// therefore repeat the same steps instead of rounding the exact result once.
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
  // 545 = 1 + 1 * 32 + 1 * 512, so each table supplies its entry 1.
  EXPECT_EQ(scaled(3, 545), times(times(times(FromUnsigned(3), kPowersOfTenSmall[1]), kPowersOfTen32[1]), kPowersOfTen512[1]).bits());
  // 512 leaves nothing for the two smaller tables, whose factor would be 1.
  EXPECT_EQ(scaled(3, 512), times(FromUnsigned(3), kPowersOfTen512[1]).bits());
  EXPECT_EQ(scaled(5, 0), FromUnsigned(5).bits());
}

}  // namespace
}  // namespace velmor
