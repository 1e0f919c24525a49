// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers to write Extended values exactly in tests, on every processor and every platform:
// values are written as exact rationals and rounded once to the nearest Extended.
//
//   Nearest(Dec("0.25"))    == the Extended 2^-2, exactly
//   Nearest(Rational(2, 3)) == 0.6666... rounded to 64 bits, ties to even
//   Exact(Nearest(Pow2(-16445))) == Pow2(-16445)   (the smallest subnormal)
//   Sig17(Dec("1e-10"))     == "1.0000000000000000e-10"
#pragma once

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>

#include "core/extended.h"
#include "core/real6.h"
#include "support/exact_rational.h"

namespace velmor {

// Tests compare results by their ten bytes.
inline bool operator==(const Extended& a, const Extended& b) { return a.bits() == b.bits(); }

inline void PrintTo(const Extended& x, std::ostream* out) {
  char text[24];
  std::snprintf(text, sizeof text, "%04x:%016llx", x.bits().signExponent,
                static_cast<unsigned long long>(x.bits().significand));
  *out << text;
}

namespace testing {

// 2^e, exact.
inline Rational Pow2(int e) { return Rational::PowerOfTwo(e); }

// 10^e, exact.
inline Rational Pow10(int e) {
  const BigInteger power = BigInteger::Power(10, static_cast<unsigned>(e >= 0 ? e : -e));
  return e >= 0 ? Rational(power) : Rational(1, power);
}

// A decimal text ("-1e-39", "0.25", "20000000000000000000") as an exact rational.
inline Rational Dec(const std::string& text) {
  std::string digits;
  int scale = 0, exponent = 0;
  bool fraction = false;
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative || (!text.empty() && text[0] == '+')) ++i;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      fraction = true;
    } else if (c == 'e' || c == 'E') {
      exponent = std::stoi(text.substr(i + 1));
      break;
    } else {
      digits += c;
      if (fraction) ++scale;
    }
  }
  const Rational value = Rational(BigInteger::FromDecimal(digits.empty() ? "0" : digits)) * Pow10(exponent - scale);
  return negative ? -value : value;
}

// The exact value of a finite Extended (zero included; a negative zero gives 0).
inline Rational Exact(Extended x) {
  const ExtendedBits& bits = x.bits();
  const int exponent = (bits.biasedExponent() == 0 ? 1 : bits.biasedExponent()) - kExtendedBias - 63;
  const Rational value = Rational(BigInteger::FromUnsigned(bits.significand)) * Pow2(exponent);
  return bits.negative() ? -value : value;
}

// The Extended nearest to `value`, ties to even, as the processor rounds a result: below
// 2^-16382 to the subnormals' fixed unit 2^-16445, down to a zero of the value's sign.
// Values that round to 2^16384 or beyond have no Extended and are refused.
inline Extended Nearest(const Rational& value) {
  if (value == 0) return Extended();
  constexpr int kLowestNormalExponent = 1 - kExtendedBias;  // -16382
  const Rational magnitude = abs(value);
  int e = std::max(magnitude.Binade(), kLowestNormalExponent);
  BigInteger units = RoundToNearestEven(magnitude / Pow2(e - 63));  // [2^63, 2^64] when normal
  if (units.BitLength() > 64) {  // rounded up to 2^64: the next binade
    units >>= 1;
    ++e;
  }
  const bool normal = units.BitLength() == 64;  // a subnormal rounded up to 2^63 is normal too
  const int biased = normal ? e + kExtendedBias : 0;
  if (biased >= kExtendedMaxBiasedExponent) throw std::range_error("beyond the largest Extended");
  ExtendedBits bits;
  bits.significand = units.Low64();
  bits.signExponent = static_cast<std::uint16_t>((value < 0 ? 0x8000 : 0) | biased);
  return Extended(bits);
}

inline Extended Nearest(const std::string& decimal) { return Nearest(Dec(decimal)); }

// Six bytes written as "81 00 00 00 00 00".
inline Real6 Bytes(const char* text) {
  Real6 value;
  unsigned b[6];
  std::sscanf(text, "%x %x %x %x %x %x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
  for (int i = 0; i < 6; ++i) value.bytes[i] = static_cast<std::uint8_t>(b[i]);
  return value;
}

inline std::string Hex(const Real6& value) {
  char text[18];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X", value.bytes[0], value.bytes[1],
                value.bytes[2], value.bytes[3], value.bytes[4], value.bytes[5]);
  return text;
}

// 17 significant digits, the precision in which the solver's results are tabulated, in C's
// %.16e form ("-4.2351647362715017e-22"); the last digit rounded to nearest, ties to even.
inline std::string Sig17(const Rational& x) {
  if (x == 0) return "0.0000000000000000e+00";
  const Rational magnitude = abs(x);
  // 10^e <= magnitude < 10^(e + 1), from the binary exponent (log10 2 < 0.30103) and then exact.
  int e = magnitude.Binade() * 30103 / 100000;
  while (magnitude >= Pow10(e + 1)) ++e;
  while (magnitude < Pow10(e)) --e;
  std::string text = RoundToNearestEven(magnitude * Pow10(16 - e)).ToDecimal();  // [10^16, 10^17]
  if (text.size() > 17) {  // rounded up to 10^17
    text.pop_back();
    ++e;
  }
  char exponent[8];
  std::snprintf(exponent, sizeof exponent, "e%+03d", e);
  return (x < 0 ? "-" : "") + text.substr(0, 1) + "." + text.substr(1) + exponent;
}

inline std::string Sig17(Extended x) { return Sig17(Exact(x)); }

}  // namespace testing
}  // namespace velmor
