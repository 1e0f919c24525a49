// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Decimal digits of integers, for writing numbers: counts, divisions by powers of ten and
// digits, each without a branch on the value where the value is as good as random.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/compiler.h"

namespace velmor::decimal {

static_assert(std::endian::native == std::endian::little, "digits are stored from a word, first digit lowest");

// 10^0 .. 10^19, every power of ten below 2^64.
inline constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (auto& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

// "00" to "99": digits are written two at a time.
inline constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The number of decimal digits of n (1 for 0), without a loop: the bit length gives it to
// within one (log10(2) ~ 1233 / 4096), a comparison settles it.
inline int DigitCount(std::uint64_t n) {
  const int bits = 64 - std::countl_zero(n | 1);
  const int estimate = (bits * 1233) >> 12;  // digits of 2^bits - 1, or one less
  return estimate + ((n | 1) >= kPowersOfTen[static_cast<std::size_t>(estimate)] ? 1 : 0);
}

// The decimal digits of n, exactly `count` of them (leading zeros where n has fewer),
// written backwards from `end`, two at a time and in 32-bit arithmetic once n fits it.
inline void WriteDigitsBackwards(std::uint64_t n, int count, char* end) {
  for (; n > 0xFFFFFFFF && count >= 2; count -= 2, n /= 100) {
    end -= 2;
    std::memcpy(end, kPairs + 2 * (n % 100), 2);
  }
  auto rest = static_cast<std::uint32_t>(n);
  for (; count >= 2; count -= 2, rest /= 100) {
    end -= 2;
    std::memcpy(end, kPairs + 2 * (rest % 100), 2);
  }
  if (count) *--end = static_cast<char>('0' + rest % 10);
}

// n < 10^8 as eight ASCII digits in one word, the first digit in the lowest byte: two groups
// of four, split into pairs, then into digits, all lanes at once (each multiplication stays
// inside its lane: 9999 * 10486 < 2^32 and 99 * 103 < 2^16).
inline std::uint64_t EightDigitsInWord(std::uint32_t n) {
  std::uint64_t v = (n / 10000) | static_cast<std::uint64_t>(n % 10000) << 32;
  std::uint64_t q = (v * 10486 >> 20) & 0x0000007F0000007F;  // x / 100 for x < 43699
  v = q | (v - q * 100) << 16;
  q = (v * 103 >> 10) & 0x000F000F000F000F;  // x / 10 for x < 179
  v = q | (v - q * 10) << 8;
  return v | 0x3030303030303030;
}

namespace detail {

// n / 10^j by a multiplication: with 2^(l-1) < 10^j <= 2^l and m = ceil(2^(61+l) / 10^j),
// floor(n * m / 2^(61+l)) is floor(n / 10^j) for every n < 2^61 (Granlund and Montgomery,
// "Division by invariant integers using multiplication", theorem 4.2).
struct Reciprocal {
  std::uint64_t multiplier = 0;
  int shift = 0;
};

inline constexpr int kReciprocalPrecision = 61;

inline constexpr auto kReciprocalsOfPowersOfTen = [] {
  std::array<Reciprocal, 19> reciprocals{};
  for (std::size_t j = 0; j < reciprocals.size(); ++j) {
    const std::uint64_t divisor = kPowersOfTen[j];
    int l = 0;
    while ((std::uint64_t{1} << l) < divisor) ++l;
    const UInt128 scale = static_cast<UInt128>(1) << (kReciprocalPrecision + l);
    reciprocals[j] = {static_cast<std::uint64_t>((scale + divisor - 1) / divisor), kReciprocalPrecision + l};
  }
  return reciprocals;
}();

}  // namespace detail

// floor(n / 10^j) for n < 2^61 and 0 <= j <= 18. A division by a divisor known only at run
// time would wait for the divider; this is a multiplication and a shift.
inline std::uint64_t DivideByPowerOfTen(std::uint64_t n, int j) {
  const detail::Reciprocal& reciprocal = detail::kReciprocalsOfPowersOfTen[static_cast<std::size_t>(j)];
  return static_cast<std::uint64_t>((static_cast<UInt128>(n) * reciprocal.multiplier) >> reciprocal.shift);
}

}  // namespace velmor::decimal
