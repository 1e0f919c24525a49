// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "core/exceptions.h"
#include "core/real6.h"
#include "support/extended_literals.h"

namespace velmor {
namespace {

using testing::Bytes;
using testing::Dec;
using testing::Exact;
using testing::Hex;
using testing::Nearest;
using testing::Pow2;
using testing::Rational;

// Checks the conversion between Extended and the six-byte Real6 in both directions: byte layout,
// rounding, the limits of the range, failures and unusual bit patterns. Expected values are mostly
// exact rationals: Nearest turns them into Extended, Narrow stores them, and the result is widened
// again and compared through Exact. Tests that expect an overflow call ExtendedToReal6 directly on
// a destination with known contents, because Narrow's result is lost when the conversion throws.
// Two tests use seeded random input; the last compares against RoundTo40Bits, a separate model of
// the rounding in rational arithmetic.
Real6 Narrow(Extended x) {
  Real6 stored;
  ExtendedToReal6(x, stored);
  return stored;
}

// Rounds twice, to Extended and then to Real6, so a test of the second rounding needs an x that
// Extended holds exactly.
Real6 Narrow(const Rational& x) { return Narrow(Nearest(x)); }

constexpr Extended kInfinity{ExtendedBits{std::uint64_t{1} << 63, 0x7FFF}};
constexpr Extended kQuietNaN{ExtendedBits{std::uint64_t{3} << 62, 0x7FFF}};

// Values and their bytes in memory order.
TEST(Real6, BytesOfKnownValues) {
  // Byte 0 is the exponent plus 129, bytes 1 to 5 hold 39 fraction bits with the lowest byte
  // first, and the top bit of byte 5 is the sign. For -3 = -1.5 * 2^1, byte 0 is 1 + 129 = 0x82
  // and byte 5 is 0x40 for the half plus 0x80 for the sign, 0xC0.
  const struct {
    Rational value;
    const char* bytes;
  } cases[] = {
      {0, "00 00 00 00 00 00"},
      {1, "81 00 00 00 00 00"},
      {Dec("0.25"), "7F 00 00 00 00 00"},
      {3, "82 00 00 00 00 40"},
      {-3, "82 00 00 00 00 C0"},
      {7, "83 00 00 00 00 60"},
      {Dec("-10000000000"), "A2 00 00 F9 02 95"},
      {Dec("1099511627778"), "A9 01 00 00 00 00"},  // 2^40 + 2
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(Narrow(c.value)), c.bytes) << c.value;
    EXPECT_EQ(Real6ToExtended(Bytes(c.bytes)), Nearest(c.value)) << c.bytes;
  }
}

TEST(Real6, NarrowingRoundsHalfwayAwayFromZeroAndAtTheLimits) {
  const Rational largest = Pow2(127) - Pow2(87);
  const Rational smallest = Pow2(-128);
  // From 2^40 to 2^41 Real6 values are 2 apart, so 2^40 + 1 is a tie, and an Extended step of
  // 2^-23 gives the closest input below it. The same holds at the limits: 2^127 - 2^86 is the tie
  // above the largest value, with Extended steps of 2^63, and 2^-128 - 2^-169 the tie below the
  // smallest, with steps of 2^-192.
  const struct {
    Extended value;
    Rational stored;
    const char* why;
  } cases[] = {
      {Nearest(Pow2(40) + 1), Pow2(40) + 2, "halfway goes up, not to even"},
      {Nearest(-(Pow2(40) + 1)), -(Pow2(40) + 2), "and away from zero when negative"},
      {Nearest(Pow2(40) + 1 - Pow2(-23)), Pow2(40), "just below halfway"},
      {Nearest(Pow2(41) - 1), Pow2(41), "carry out of 40 bits"},
      {Nearest(largest), largest, "largest Real6"},
      {Nearest(Pow2(127) - Pow2(86) - Pow2(63)), largest, "next Extended below the overflow limit"},
      {Nearest(smallest), smallest, "smallest Real6"},
      {Nearest(smallest - Pow2(-169)), smallest, "rounds up to the smallest"},
      {Nearest(smallest - Pow2(-169) - Pow2(-192)), 0, "just below: flushed"},
      {Nearest(Dec("1e-39")), 0, "below the range"},
      {Nearest(Dec("-1e-40")), 0, "negative below the range"},
      {Negate(Extended()), 0, "negative zero"},
      {Extended(ExtendedBits{1, 0}), 0, "subnormal"},
  };
  for (const auto& c : cases) {
    const Real6 stored = Narrow(c.value);
    EXPECT_EQ(Exact(Real6ToExtended(stored)), c.stored) << c.why;
    // As a rational, a zero with a stray sign or fraction bits equals a plain one, so the bytes
    // are compared as well.
    if (c.stored == 0) {
      EXPECT_EQ(Hex(stored), "00 00 00 00 00 00") << c.why;
    }
  }
  EXPECT_FALSE(Real6ToExtended(Narrow(Dec("-1e-40"))).bits().negative());
}

TEST(Real6, NarrowingFailsAboveTheRangeAndKeepsTheDestination) {
  // The first two are ties that round away from zero to 2^127 in magnitude, whose exponent byte
  // would have to be 127 + 129 = 256.
  const Extended tooLarge[] = {
      Nearest(Pow2(127) - Pow2(86)), Nearest(-(Pow2(127) - Pow2(86))), Nearest(Pow2(127)), Nearest(Dec("1e39")),
      kInfinity, Negate(kInfinity), kQuietNaN,
  };
  for (Extended x : tooLarge) {
    // The 1 acts as a marker: its bytes must still be there after the throw.
    Real6 stored = Narrow(1);
    try {
      ExtendedToReal6(x, stored);
      ADD_FAILURE() << "no failure for " << ::testing::PrintToString(x);
    } catch (const EOverflow& failure) {
      EXPECT_EQ(failure.Message(), "Überlauf bei Fließkommaoperation");
    }
    EXPECT_EQ(Hex(stored), "81 00 00 00 00 00");
  }
}

// A pattern with the integer bit clear under a non-zero exponent field (an unnormal) is
// stored as the number its bits spell, significand * 2^(E - 16383 - 63), rounded like any
// other; a pseudo-infinity or pseudo-NaN fails like the infinity or NaN it resembles.
TEST(Real6, NarrowingAnUnnormalStoresTheValueItsBitsSpell) {
  const struct {
    ExtendedBits pattern;
    const char* stored;
  } cases[] = {
      {{0x4000000000000000u, 0x3FFF}, "80 00 00 00 00 00"},  // 0.5
      {{0x4000000000000000u, 0xBFFF}, "80 00 00 00 00 80"},  // -0.5
      {{3, 0x403E}, "82 00 00 00 00 40"},                     // 3
      {{(std::uint64_t{1} << 41) - 1, 0x403E}, "AA 00 00 00 00 00"},  // 41 ones round up to 2^41
      {{(std::uint64_t{1} << 41) - 2, 0x403E}, "A9 FF FF FF FF 7F"},  // 40 ones, then a zero: kept
      {{0, 0x3FFF}, "00 00 00 00 00 00"},                     // a significand of 0 is zero
      {{1, 0x0040}, "00 00 00 00 00 00"},                     // 2^-16382: far below 2^-128
  };
  for (const auto& c : cases) {
    // Starting from 1 shows that the rows expecting zero really write their six bytes.
    Real6 stored = Narrow(1);
    ExtendedToReal6(c.pattern, stored);
    EXPECT_EQ(Hex(stored), c.stored) << ::testing::PrintToString(Extended(c.pattern));
  }
  for (ExtendedBits pseudo : {ExtendedBits{0, 0x7FFF}, ExtendedBits{0x4000000000000000u, 0xFFFF}}) {
    Real6 stored = Narrow(1);
    EXPECT_THROW(ExtendedToReal6(pseudo, stored), EOverflow);
    EXPECT_EQ(Hex(stored), "81 00 00 00 00 00");
  }
}

TEST(Real6, ExponentByteZeroIsZeroWhateverTheOtherBits) {
  for (const char* pattern : {"00 FF FF FF FF FF", "00 00 00 00 00 80"}) {
    const Extended widened = Real6ToExtended(Bytes(pattern));
    EXPECT_EQ(widened, Extended()) << pattern;  // +0, all ten bytes
    EXPECT_TRUE(Bytes(pattern).IsZero());
  }
}

TEST(Real6, EveryPatternOfARandomSampleRoundTrips) {
  std::mt19937_64 random(20261215);
  for (int i = 0; i < 1000000; ++i) {
    Real6 pattern;
    // Six of the eight random bytes are used, the lowest first.
    const std::uint64_t bits = random();
    for (int b = 0; b < 6; ++b) pattern.bytes[b] = static_cast<std::uint8_t>(bits >> (8 * b));
    // Exponent byte 0 would turn up only once in 256 patterns by chance; this adds one in 16.
    if (i % 16 == 0) pattern.bytes[0] = 0;
    ASSERT_EQ(Real6ToExtendedBits(pattern), (Real6ToExtended(pattern)).bits()) << Hex(pattern);
    const Real6 back = Narrow(Real6ToExtended(pattern));
    // Patterns with exponent byte 0 all widen to +0, so their other bits can't come back.
    if (pattern.IsZero())
      ASSERT_EQ(Hex(back), "00 00 00 00 00 00") << Hex(pattern);
    else
      ASSERT_EQ(back, pattern) << Hex(pattern);
  }
}

// ---- Narrowing against exact rational rounding ----

// The Real6 value nearest to x, halfway cases away from zero; nullopt above the range.
std::optional<Rational> RoundTo40Bits(const Rational& x) {
  const Rational magnitude = abs(x);
  if (magnitude == 0) return Rational(0);
  // The spacing of 40-bit values in x's binade. For 2^40 + 1 it is 2, scaled is 2^39 + 1/2, the
  // tie goes up to 2^39 + 1 units, and the result is 2^40 + 2.
  const Rational unit = Pow2(magnitude.Binade() - 39);
  const Rational scaled = magnitude / unit;
  testing::BigInteger units = Floor(scaled);
  if (scaled - units >= Rational(1, 2)) ++units;
  const Rational rounded = units * unit;
  // Both limits are tested after rounding: 2^127 - 2^86 overflows only because it rounds up, and
  // 2^-128 - 2^-169 survives for the same reason.
  if (rounded >= Pow2(127)) return std::nullopt;
  if (rounded < Pow2(-128)) return Rational(0);
  return x < 0 ? -rounded : rounded;
}

TEST(Real6, NarrowingAgreesWithExactRoundingNearMidpointsAndLimits) {
  std::mt19937_64 random(4711);
  const int exponents[] = {-130, -129, -128, -127, -1, 0, 1, 40, 125, 126, 127};
  for (int i = 0; i < 200000; ++i) {
    // A third of the exponents spread over -150 to 149; the rest crowd around the range limits, 1
    // and 2^40.
    const int e = i % 3 == 0 ? static_cast<int>(random() % 300) - 150 : exponents[random() % std::size(exponents)];
    // Significands right at, just below and just above the 40-bit midpoint, or random.
    std::uint64_t m = random() | (std::uint64_t{1} << 63);
    // Narrowing 64 significand bits to 40 drops the low 24, whose midpoint is 2^23.
    switch (random() % 4) {
      case 0: m = (m & ~((std::uint64_t{1} << 24) - 1)) | (std::uint64_t{1} << 23); break;
      case 1: m = (m & ~((std::uint64_t{1} << 24) - 1)) | ((std::uint64_t{1} << 23) - 1); break;
      case 2: m = (m & ~((std::uint64_t{1} << 24) - 1)) | ((std::uint64_t{1} << 23) + 1); break;
      default: break;
    }
    if (random() % 8 == 0) m |= ~std::uint64_t{0} << 24;  // carries into the next binade
    ExtendedBits bits{m, static_cast<std::uint16_t>((random() & 1 ? 0x8000 : 0) | (e + kExtendedBias))};
    const Extended x = Extended(bits);
    const auto expected = RoundTo40Bits(Exact(x));
    // The 7 must survive if the conversion throws, which the handler below checks.
    Real6 stored = Narrow(7);
    try {
      ExtendedToReal6(x, stored);
      ASSERT_TRUE(expected.has_value()) << "no overflow for bits " << std::hex << m << " e=" << std::dec << e;
      ASSERT_EQ(Exact(Real6ToExtended(stored)), *expected) << std::hex << m << " e=" << std::dec << e;
    } catch (const EOverflow&) {
      ASSERT_FALSE(expected.has_value()) << "overflow for bits " << std::hex << m << " e=" << std::dec << e;
      ASSERT_EQ(Exact(Real6ToExtended(stored)), 7);
    }
  }
}

}  // namespace
}  // namespace velmor
