// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The quick way of FormatFourDecimals (the exact value rounded once to four places) against
// its general way (the 18-digit decimal form): on and around halfway points, at both ends of
// the quick way's range and just outside them, with the smallest and largest significands.
#include "text/format_paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/real6.h"
#include "support/extended_literals.h"

namespace velmor {
namespace {

using testing::Dec;
using testing::Nearest;
using testing::Pow2;
using testing::Rational;

std::string Quick(const ExtendedBits& x, bool& taken) {
  char text[FourDecimalsText::kCapacity];
  char* const end = format_paths::FourPlacesFromExactValue(x, '.', text);
  taken = end != nullptr;
  return taken ? std::string(text, end) : std::string();
}

std::string General(const ExtendedBits& x) {
  char text[FourDecimalsText::kCapacity];
  return std::string(text, format_paths::FourPlacesFromDigitForm(x, '.', text));
}

ExtendedBits Bits(std::uint64_t significand, int e, bool negative = false) {
  return {significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (e + kExtendedBias))};
}

// x and the patterns 1, 2, 3 and further steps of its last bit (and of a Real6's last bit)
// away on either side, within its binade.
void AddWithNeighbours(const ExtendedBits& x, std::vector<ExtendedBits>& out) {
  for (std::uint64_t step : {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{3}, std::uint64_t{1} << 10,
                             std::uint64_t{1} << 20, std::uint64_t{1} << 24, std::uint64_t{2} << 24,
                             std::uint64_t{1} << 40, std::uint64_t{1} << 50}) {
    for (const std::uint64_t significand : {x.significand - step, x.significand + step})
      if (significand & kExtendedIntegerBit) out.push_back({significand, x.signExponent});
  }
  out.push_back(x);
}

// Compares the two ways on every value given; returns how many the quick way took.
int ExpectAgreement(const std::vector<ExtendedBits>& values) {
  int taken = 0;
  for (const ExtendedBits& x : values) {
    bool quick = false;
    const std::string text = Quick(x, quick);
    if (!quick) continue;
    ++taken;
    EXPECT_EQ(text, General(x)) << std::hex << x.signExponent << ':' << x.significand;
  }
  return taken;
}

TEST(FourPlacesFromExactValue, AgreesWithTheDigitFormOnAndAroundHalves) {
  std::mt19937_64 random(28);
  std::vector<ExtendedBits> values;
  // (j + 1/2) units of 10^-4 for j of every size the range holds, as the nearest Extended
  // and as the nearest Real6, and their neighbours.
  for (int digits = 0; digits <= 13; ++digits) {
    for (int i = 0; i < 300; ++i) {
      std::uint64_t top = 1;
      for (int d = 0; d < digits; ++d) top *= 10;
      const std::uint64_t j = random() % top;
      for (bool negative : {false, true}) {
        Rational half = (Rational(static_cast<std::int64_t>(j)) + Rational(1, 2)) / Rational(10000);
        if (negative) half = -half;
        const Extended nearest = Nearest(half);
        AddWithNeighbours(nearest.bits(), values);
        Real6 stored;
        ExtendedToReal6(nearest, stored);
        AddWithNeighbours(Real6ToExtendedBits(stored), values);
      }
    }
  }
  EXPECT_GT(ExpectAgreement(values), 0);
}

TEST(FourPlacesFromExactValue, AgreesWithTheDigitFormAtTheEndsOfItsRange) {
  std::mt19937_64 random(2028);
  std::vector<ExtendedBits> values;
  for (int e = -17; e <= 45; ++e) {
    for (bool negative : {false, true}) {
      for (std::uint64_t significand : {kExtendedIntegerBit, kExtendedIntegerBit + 1, ~std::uint64_t{0},
                                        ~std::uint64_t{0} - 1, kExtendedIntegerBit | (std::uint64_t{1} << 24),
                                        ~std::uint64_t{0} << 24})
        values.push_back(Bits(significand, e, negative));
      for (int i = 0; i < 2000; ++i) {
        values.push_back(Bits(random() | kExtendedIntegerBit, e, negative));
        values.push_back(Bits((random() | kExtendedIntegerBit) & (~std::uint64_t{0} << 24), e, negative));
      }
    }
  }
  EXPECT_GT(ExpectAgreement(values), 0);
}

TEST(FourPlacesFromExactValue, TakesOnlyWhatItCanRoundAlone) {
  bool taken = false;
  // Inside the range and away from a half: taken.
  for (const char* inside : {"1", "-1", "0.000062", "2147483647.75", "1234.56789", "-0.66666666"}) {
    Quick(Nearest(inside).bits(), taken);
    EXPECT_TRUE(taken) << inside;
  }
  // Exactly halfway, and outside the range: left to the digit form.
  for (const Rational& outside : {Rational(1, 32), Rational(-3, 32), Rational(101, 32), Dec("0.00006"),
                                  Pow2(31), -Pow2(31), Dec("1e12"), Dec("0.00003")}) {
    Quick(Nearest(outside).bits(), taken);
    EXPECT_FALSE(taken) << testing::Sig17(outside);
  }
  // Zero, denormals, unnormals, infinities and NaNs go the general way.
  for (const ExtendedBits& special : {ExtendedBits{0, 0}, ExtendedBits{1, 0}, ExtendedBits{std::uint64_t{1} << 62, 0x3FFF},
                                      ExtendedBits{kExtendedIntegerBit, 0x7FFF}, ExtendedBits{~std::uint64_t{0}, 0xFFFF}}) {
    Quick(special, taken);
    EXPECT_FALSE(taken);
  }
}

// The six-byte way against the digit form of the widened value. Stored values have 40-bit
// significands, which is what lets it round without a margin: the test seeks the values
// nearest to halves at every exponent of its range (from the exact integers the half points
// are), the halves themselves, both ends of each binade and the exponents just outside.
TEST(FourPlacesOfStoredValue, AgreesWithTheDigitFormAtHalvesAndEnds) {
  std::mt19937_64 random(4028);
  const std::uint64_t smallest = std::uint64_t{1} << 39, largest = (std::uint64_t{1} << 40) - 1;
  int taken = 0;
  for (int e = 112; e <= 162; ++e) {
    std::vector<std::uint64_t> significands = {smallest, smallest + 1, largest, largest - 1};
    const int point = 168 - e;
    for (int i = 0; i < 3000; ++i) {
      // m nearest to (2j + 1) * 2^(point - 1) / 10^4 for a random j, i.e. to a half, and around it.
      const std::uint64_t m = smallest + random() % smallest;
      const UInt128 units = (static_cast<UInt128>(m) * 10000) >> point;
      const UInt128 halfTimes = (2 * units + 1) * (static_cast<UInt128>(1) << (point > 0 ? point - 1 : 0));
      const auto nearest = static_cast<std::uint64_t>(halfTimes / 10000);
      for (std::uint64_t candidate = nearest - 3; candidate != nearest + 4; ++candidate)
        if (candidate >= smallest && candidate <= largest) significands.push_back(candidate);
      // An exact half: m = k * 2^(point - 5) for an odd k, where point >= 5.
      if (point >= 5 && point - 5 < 39) {
        const std::uint64_t k = ((smallest >> (point - 5)) + random() % (smallest >> (point - 5))) | 1;
        significands.push_back(k << (point - 5));
      }
    }
    for (std::uint64_t m : significands) {
      for (bool negative : {false, true}) {
        const std::uint64_t word = static_cast<std::uint64_t>(e) | ((m - smallest) << 8) | (std::uint64_t{negative} << 47);
        Real6 stored;
        for (int b = 0; b < 6; ++b) stored.bytes[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(word >> (8 * b));
        char text[FourDecimalsText::kCapacity];
        char* const end = format_paths::FourPlacesOfStoredValue(stored, '.', text);
        const bool inside = e >= 115 && e <= 159;
        EXPECT_EQ(end != nullptr, inside) << "exponent byte " << e;
        if (!end) continue;
        ++taken;
        ASSERT_EQ(std::string(text, end), General(Real6ToExtendedBits(stored)))
            << "exponent byte " << e << ", significand " << std::hex << m << (negative ? ", negative" : "");
      }
    }
  }
  EXPECT_GT(taken, 0);
}

}  // namespace
}  // namespace velmor
