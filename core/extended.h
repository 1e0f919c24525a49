// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Extended: the 80-bit double-extended format in which all arithmetic runs, computed in
// integers.
//
// Sign, 15-bit exponent biased by 16383, 64-bit significand with an explicit integer bit.
// Every operation forms its exact result, or one wide enough to round from, and rounds it
// once to a 64-bit significand, to nearest with ties to even, with the format's whole range:
// tiny results are rounded on the subnormal grid, results too large become infinity.
// Nothing is trapped: the conditions are recorded as sticky flags in an ExtendedStatus that
// the caller owns, and the caller decides where a flag becomes a failure. Special operands
// are treated as the 80-bit hardware format treats them with every exception masked:
//   - an invalid operation gives the default NaN (negative, significand C000000000000000);
//   - a NaN operand comes back quiet (a signalling one also raises invalid); of two NaNs
//     a quiet one wins over a signalling one, then the larger significand, then the
//     positive sign;
//   - unnormals, pseudo-infinities and pseudo-NaNs (integer bit clear under a non-zero
//     exponent field) are invalid operands;
//   - denormals and pseudo-denormals (exponent field 0) are operands of exponent 1 and
//     raise the denormal-operand flag.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>

#include "core/compiler.h"
#include "core/extended_bits.h"

namespace velmor {

// Raises EInvalidOp, EZeroDivide or EOverflow for the first failure flag in `status` (in
// that order of priority); returns when none is set.
void RaiseOnFailureFlags(const ExtendedStatus& status);

class Extended {
 public:
  constexpr Extended() = default;  // +0
  constexpr explicit Extended(ExtendedBits bits) : bits_(bits) {}

  constexpr const ExtendedBits& bits() const { return bits_; }

 private:
  ExtendedBits bits_;
};

// What a ten-byte pattern is to the arithmetic.
enum class ExtendedKind : std::uint8_t {
  Zero,          // exponent field 0, significand 0 (either sign)
  Normal,        // integer bit set under an exponent field of 1..32766
  Denormal,      // exponent field 0, significand not 0: denormals and pseudo-denormals
  Infinity,      // exponent field all ones, significand exactly the integer bit
  QuietNaN,      // exponent field all ones, integer and quiet bits set
  SignalingNaN,  // exponent field all ones, integer bit set, quiet bit clear, fraction not 0
  Unsupported,   // integer bit clear under a non-zero exponent field: unnormals,
                 // pseudo-infinities and pseudo-NaNs, which are invalid operands
};

constexpr ExtendedKind Classify(const ExtendedBits& bits) {
  const int exponent = bits.biasedExponent();
  if (exponent == 0) return bits.significand == 0 ? ExtendedKind::Zero : ExtendedKind::Denormal;
  if (!(bits.significand & kExtendedIntegerBit)) return ExtendedKind::Unsupported;
  if (exponent != kExtendedMaxBiasedExponent) return ExtendedKind::Normal;
  const std::uint64_t fraction = bits.significand & ~kExtendedIntegerBit;
  if (fraction == 0) return ExtendedKind::Infinity;
  return (fraction >> 62) ? ExtendedKind::QuietNaN : ExtendedKind::SignalingNaN;
}

// Exact conversions from integers; they raise no flag.
constexpr Extended FromUnsigned(std::uint64_t value) {
  if (value == 0) return Extended();
  const int shift = std::countl_zero(value);
  return Extended(ExtendedBits{value << shift, static_cast<std::uint16_t>(kExtendedBias + 63 - shift)});
}

// The four basic operations are inline (core/extended_inline.h): the common case of two
// normal operands is worked out in place, every other operand pattern is left to the
// general routine.
inline Extended Add(Extended a, Extended b, ExtendedStatus& status);
inline Extended Subtract(Extended a, Extended b, ExtendedStatus& status);
// Add(a, b) for a caller that knows the two operands have one sign, as the larger root of a
// quadratic adds them: the same result and flags, with only the sum of the magnitudes worked
// out. Inline.
inline Extended AddOfOneSign(Extended a, Extended b, ExtendedStatus& status);
inline Extended Multiply(Extended a, Extended b, ExtendedStatus& status);
inline Extended Divide(Extended a, Extended b, ExtendedStatus& status);
Extended SquareRoot(Extended a, ExtendedStatus& status);
// The nearest integral value, ties to even (an infinity or zero stays as it is). Inline for
// a normal operand of 1 or more.
inline Extended RoundToIntegral(Extended a, ExtendedStatus& status);

// The sign bit flipped, whatever the pattern; no flag.
constexpr Extended Negate(Extended a) {
  ExtendedBits bits = a.bits();
  bits.signExponent ^= 0x8000;
  return Extended(bits);
}

constexpr Extended FromInteger(std::int64_t value) {
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return value < 0 ? Negate(FromUnsigned(magnitude)) : FromUnsigned(magnitude);
}

// Ordered comparison: zeros of both signs are equal; a NaN or an invalid operand makes the
// pair unordered and raises invalid (as relational operators do); a denormal operand raises
// the denormal-operand flag.
inline std::partial_ordering Compare(Extended a, Extended b, ExtendedStatus& status);

// The value of an integral `a` with 0 <= a < 2^64 (as RoundToIntegral gives it), as an
// integer (a fraction would be cut off). Negative values, values from 2^64 on, zeros,
// denormals, infinities and NaNs give 0.
constexpr std::uint64_t IntegralToUnsigned(Extended a) {
  const ExtendedBits& bits = a.bits();
  const int u = bits.biasedExponent() - kExtendedBias;
  if (bits.negative() || bits.biasedExponent() == 0 || u < 0 || u > 63) return 0;
  return bits.significand >> (63 - u);
}

// IntegralToUnsigned(RoundToIntegral(a, status)) in one step, without the integral value
// packed and taken apart again: the nearest integer to `a` (ties to even) when it is
// 0..2^64 - 1, else 0. Inline.
inline std::uint64_t RoundToUnsigned(Extended a, ExtendedStatus& status);

// The rounding that every operation ends in, for code that forms a wide result of its own
// (the four-decimal scaling): the upper 64 bits of `wide` rounded to nearest, ties to even,
// by the lower 64. Raises `inexactFlags` in `status` when a lower bit is set; gives 0 when
// the rounding carries past 64 bits. Inline.
constexpr std::uint64_t RoundUpper(UInt128 wide, std::uint8_t inexactFlags, ExtendedStatus& status);

}  // namespace velmor

// The inline operations' fast paths.
#include "core/extended_inline.h"
