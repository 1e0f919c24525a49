// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The digit helpers against plain decimal arithmetic: std::to_string for digits and counts,
// the processor's division for the reciprocal divisions. Each helper is checked where its
// shortcut could go wrong: at powers of ten and of two, at the lane limits of the word
// conversion, and on random values.
#include "text/decimal_digits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace velmor::decimal {
namespace {

// Values around every power of ten and of two below 2^64, and 0.
std::vector<std::uint64_t> BoundaryValues() {
  std::vector<std::uint64_t> values{0, 1, 2, 9, 10, 11, ~std::uint64_t{0}};
  for (std::uint64_t power : kPowersOfTen)
    for (std::uint64_t v : {power - 1, power, power + 1}) values.push_back(v);
  for (int bit = 1; bit < 64; ++bit)
    for (std::uint64_t v : {(std::uint64_t{1} << bit) - 1, std::uint64_t{1} << bit}) values.push_back(v);
  return values;
}

TEST(DecimalDigits, PowersOfTenAreTheDecimalOnes) {
  std::string text = "1";
  for (std::uint64_t power : kPowersOfTen) {
    EXPECT_EQ(std::to_string(power), text);
    text += '0';
  }
}

TEST(DecimalDigits, DigitCountMatchesTheText) {
  std::mt19937_64 random(1);
  std::vector<std::uint64_t> values = BoundaryValues();
  for (int i = 0; i < 100000; ++i) values.push_back(random() >> (random() % 64));
  for (std::uint64_t n : values)
    ASSERT_EQ(DigitCount(n), static_cast<int>(std::to_string(n).size())) << n;
}

TEST(DecimalDigits, WriteDigitsBackwardsPadsWithZeros) {
  std::mt19937_64 random(2);
  std::vector<std::uint64_t> values = BoundaryValues();
  for (int i = 0; i < 100000; ++i) values.push_back(random() >> (random() % 64));
  for (std::uint64_t n : values) {
    const std::string digits = std::to_string(n);
    for (int extra : {0, 1, 4}) {
      const int count = static_cast<int>(digits.size()) + extra;
      std::string written(static_cast<std::size_t>(count) + 2, '#');  // a guard on each side
      WriteDigitsBackwards(n, count, written.data() + 1 + count);
      ASSERT_EQ(written, "#" + std::string(static_cast<std::size_t>(extra), '0') + digits + "#") << n;
    }
  }
}

// Every value below 10^5, every group boundary of the two four-digit lanes, and random values
// below 10^8.
TEST(DecimalDigits, EightDigitsInWordSpellsTheNumber) {
  std::vector<std::uint32_t> values;
  for (std::uint32_t n = 0; n < 100000; ++n) values.push_back(n);
  for (std::uint32_t high : {0u, 1u, 9u, 10u, 99u, 100u, 999u, 1000u, 9999u})
    for (std::uint32_t low : {0u, 1u, 9u, 10u, 99u, 100u, 999u, 1000u, 9999u}) values.push_back(high * 10000 + low);
  std::mt19937 random(3);
  for (int i = 0; i < 1000000; ++i) values.push_back(random() % 100000000);
  for (std::uint32_t n : values) {
    const std::uint64_t word = EightDigitsInWord(n);
    char digits[8];
    std::memcpy(digits, &word, sizeof digits);
    std::string expected = std::to_string(n);
    expected.insert(0, 8 - expected.size(), '0');
    ASSERT_EQ(std::string(digits, sizeof digits), expected) << n;
  }
}

// The reciprocal must give the quotient for every n below 2^61: checked next to each multiple
// of the divisor (where the quotient steps), at the top of the range and at random.
TEST(DecimalDigits, DivideByPowerOfTenIsTheQuotient) {
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 61;  // the promised range
  std::mt19937_64 random(4);
  for (int j = 0; j <= 18; ++j) {
    const std::uint64_t divisor = kPowersOfTen[static_cast<std::size_t>(j)];
    std::vector<std::uint64_t> values{0, 1, kLimit - 1, kLimit - 2, kLimit - divisor};
    for (int i = 0; i < 20000; ++i) {
      const std::uint64_t multiple = (random() % (kLimit / divisor)) * divisor;
      for (std::uint64_t v : {multiple, multiple - 1, multiple + 1, multiple + divisor / 2})
        if (v < kLimit) values.push_back(v);
      values.push_back(random() % kLimit);
    }
    for (std::uint64_t n : values) ASSERT_EQ(DivideByPowerOfTen(n, j), n / divisor) << n << " / 10^" << j;
  }
}

}  // namespace
}  // namespace velmor::decimal
