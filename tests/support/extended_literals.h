// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers to write Extended values exactly in tests, on every processor: values are written
// as exact rationals (GMP) and rounded once to the nearest Extended.
#pragma once

#include <gmpxx.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "core/extended.h"
#include "core/real6.h"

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
inline mpq_class Pow2(int e) { return e >= 0 ? mpq_class(mpz_class(1) << e) : mpq_class(1, mpz_class(1) << -e); }

// A decimal text ("-1e-39", "0.25", "20000000000000000000") as an exact rational.
inline mpq_class Dec(const std::string& text) {
  std::string digits;
  long scale = 0, exponent = 0;
  bool fraction = false;
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative || (!text.empty() && text[0] == '+')) ++i;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      fraction = true;
    } else if (c == 'e' || c == 'E') {
      exponent = std::stol(text.substr(i + 1));
      break;
    } else {
      digits += c;
      if (fraction) ++scale;
    }
  }
  mpq_class value{mpz_class(digits.empty() ? "0" : digits, 10)};
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent - scale >= 0 ? exponent - scale : scale - exponent));
  if (exponent - scale >= 0) value *= power; else value /= power;
  return negative ? mpq_class(-value) : value;
}

// The exact value of a finite Extended (zero included; a negative zero gives 0).
inline mpq_class Exact(Extended x) {
  const ExtendedBits& bits = x.bits();
  mpz_class m;
  mpz_import(m.get_mpz_t(), 1, 1, sizeof bits.significand, 0, 0, &bits.significand);
  const int exponent = (bits.biasedExponent() == 0 ? 1 : bits.biasedExponent()) - kExtendedBias - 63;
  const mpq_class value = mpq_class(m) * Pow2(exponent);
  return bits.negative() ? mpq_class(-value) : value;
}

// The Extended nearest to `value` (ties to even), for magnitudes in the normal range.
inline Extended Nearest(const mpq_class& value) {
  if (value == 0) return Extended();
  mpq_class magnitude = abs(value);
  int e = 0;  // 2^e <= magnitude < 2^(e + 1)
  while (Pow2(e) > magnitude) --e;
  while (Pow2(e + 1) <= magnitude) ++e;
  const mpq_class scaled = magnitude / Pow2(e - 63);
  mpz_class units = scaled.get_num() / scaled.get_den();
  const mpq_class rest = scaled - mpq_class(units);
  if (rest > mpq_class(1, 2) || (rest == mpq_class(1, 2) && mpz_odd_p(units.get_mpz_t()))) ++units;
  if (units == mpz_class(1) << 64) {
    units >>= 1;
    ++e;
  }
  ExtendedBits bits;
  mpz_export(&bits.significand, nullptr, -1, sizeof bits.significand, 0, 0, units.get_mpz_t());
  bits.signExponent = static_cast<std::uint16_t>((value < 0 ? 0x8000 : 0) | (e + kExtendedBias));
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

// 17 significant digits, the precision in which the solver's results are tabulated.
inline std::string Sig17(const mpq_class& x) {
  const mpf_class value(x, 512);
  char text[64];
  gmp_snprintf(text, sizeof text, "%.16Fe", value.get_mpf_t());
  return text;
}

inline std::string Sig17(Extended x) { return Sig17(Exact(x)); }

}  // namespace testing
}  // namespace velmor
