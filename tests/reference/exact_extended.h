// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An exact model of Extended arithmetic for the comparison tests.
//
// Every operation computes its result exactly (GMP rationals) and rounds it once to a 64-bit
// significand, to nearest with ties to even, with the x87 exponent range: subnormals below
// 2^-16382, infinity and the overflow flag from 2^16384 after rounding. Values go in and out
// as the ten bytes of the format, so the model never relies on the processor's arithmetic.
#pragma once

#include <gmpxx.h>

#include <cstdint>

#include "core/extended_bits.h"

namespace velmor::reference {

// The sticky exception flags of the x87 status word, as far as the model tracks them.
struct Flags {
  bool invalid = false;
  bool zeroDivide = false;
  bool overflow = false;
  bool underflow = false;
  bool inexact = false;

  bool Failure() const { return invalid || zeroDivide || overflow; }
};

inline constexpr int kMaxBiasedExponent = 0x7FFF;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
// A significand unit of the smallest exponent (subnormals and 2^-16382 share it).
inline constexpr long kLowestUnitExponent = 1 - kExtendedBias - 63;  // -16445

// What a ten-byte pattern holds. Unnormals, pseudo-infinities and pseudo-NaNs (integer bit
// clear with a non-zero exponent field) are refused by the processor as operands.
enum class PatternKind { Zero, Finite, Infinity, NaN, Unsupported };

struct Decoded {
  PatternKind kind = PatternKind::Zero;
  bool negative = false;
  mpz_class significand;  // Finite: |x| = significand * 2^exponent, significand > 0
  long exponent = 0;
};

Decoded Decode(ExtendedBits bits);
PatternKind KindOf(ExtendedBits bits);

// The exact value of a finite pattern (zero included).
mpq_class ExactValue(ExtendedBits bits);

// `magnitude` (>= 0) rounded once to Extended, with the sign `negative`.
ExtendedBits RoundToExtended(bool negative, const mpq_class& magnitude, Flags& flags);
// Convenience: the nearest Extended to a signed rational.
ExtendedBits NearestExtended(const mpq_class& value);

ExtendedBits Negate(ExtendedBits x);
ExtendedBits Add(ExtendedBits a, ExtendedBits b, Flags& flags);
ExtendedBits Subtract(ExtendedBits a, ExtendedBits b, Flags& flags);
ExtendedBits Multiply(ExtendedBits a, ExtendedBits b, Flags& flags);
ExtendedBits Divide(ExtendedBits a, ExtendedBits b, Flags& flags);
ExtendedBits SquareRoot(ExtendedBits a, Flags& flags);
// Rounds to an integral value, to nearest with ties to even (the processor's frndint).
ExtendedBits RoundToInteger(ExtendedBits a, Flags& flags);

// Three-way comparison of finite or infinite values: -1, 0, +1 (zeros of both signs equal).
int Compare(ExtendedBits a, ExtendedBits b);
bool IsZero(ExtendedBits x);

ExtendedBits ExtendedZero(bool negative = false);
ExtendedBits ExtendedInfinity(bool negative = false);
ExtendedBits FromInteger(long value);

// 20 lowercase hex digits: sign and exponent, then the significand (for messages).
std::string Hex(ExtendedBits bits);

}  // namespace velmor::reference
