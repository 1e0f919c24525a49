// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The inline parts of Extended (core/extended.h): the one rounding that every operation
// ends in, and the operations' fast paths for two normal operands. Every other operand
// pattern goes to the general routines in extended.cpp, which form their exact results and
// end in the same rounding.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>

#include "core/compiler.h"
#include "core/extended.h"

namespace velmor {

namespace extended_detail {
// Dropped bits worth exactly half a unit of the last kept bit.
inline constexpr std::uint64_t kHalfUnit = std::uint64_t{1} << 63;
}  // namespace extended_detail

// The upper 64 bits of `wide` rounded to nearest, ties to even, by the lower 64 (the
// dropped bits): the one place where the rounding rule is written. Raises `inexactFlags`
// when a dropped bit is set. Gives 0 when the rounding carries past 64 bits.
// Written without branches on the dropped bits: they are as good as random, and a
// mispredicted branch costs more than the whole rounding.
constexpr std::uint64_t RoundUpper(UInt128 wide, std::uint8_t inexactFlags, ExtendedStatus& status) {
  const auto kept = static_cast<std::uint64_t>(wide >> 64);
  const auto dropped = static_cast<std::uint64_t>(wide);
  // (d | -d) has its top bit set exactly when d is not 0.
  const std::uint64_t inexact = (dropped | (0 - dropped)) >> 63;
  status.Raise(static_cast<std::uint8_t>(inexact * inexactFlags));
  using extended_detail::kHalfUnit;
  const bool up = (dropped > kHalfUnit) | ((dropped == kHalfUnit) & ((kept & 1) != 0));
  return kept + static_cast<std::uint64_t>(up);
}

namespace extended_detail {

using Wide = UInt128;
using velmor::DivideWide;

// The general routines: every operand pattern.
Extended AddAny(const ExtendedBits& a, const ExtendedBits& b, bool negateB, ExtendedStatus& status);
Extended MultiplyAny(const ExtendedBits& a, const ExtendedBits& b, ExtendedStatus& status);
Extended DivideAny(const ExtendedBits& a, const ExtendedBits& b, ExtendedStatus& status);
std::partial_ordering CompareAny(const ExtendedBits& a, const ExtendedBits& b, ExtendedStatus& status);
Extended RoundToIntegralAny(Extended a, ExtendedStatus& status);

inline constexpr std::uint64_t kIntegerBit = kExtendedIntegerBit;
// Results whose exponent field lies in 1..kLargestSafeExponent before rounding stay normal
// and finite after it, even when the rounding carries into the next binade.
inline constexpr std::int32_t kLargestSafeExponent = kExtendedMaxBiasedExponent - 2;

// A normal number: integer bit set under an exponent field that is neither 0 nor all ones.
constexpr bool IsNormal(const ExtendedBits& x) {
  return (x.significand & kIntegerBit) && static_cast<unsigned>(x.biasedExponent() - 1) < kExtendedMaxBiasedExponent - 1;
}

constexpr bool IsSafeExponent(std::int32_t exponent) {
  return static_cast<std::uint32_t>(exponent - 1) < static_cast<std::uint32_t>(kLargestSafeExponent);
}

constexpr Extended Pack(bool negative, std::int32_t exponentField, std::uint64_t significand) {
  return Extended(ExtendedBits{significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponentField)});
}

// Tiny results (exponent below 1) and those that may overflow: extended.cpp.
Extended RoundAndPackAtEdges(bool negative, std::int32_t exponent, Wide wide, ExtendedStatus& status);

// The one rounding of every operation. The exact result is
//   wide * 2^(exponent - 16383 - 127),
// `wide` with its top bit set; the bits below its upper 64 may be jammed (any non-zero
// pattern below the rounding position stands for "something"). Rounds to a 64-bit
// significand, to nearest with ties to even; below the normal range on the subnormal grid,
// above it to infinity. The normal range is worked out here, inline in every operation:
// it is the common tail of all of them, and a call there costs as much as the rounding.
VELMOR_ALWAYS_INLINE inline Extended RoundAndPack(bool negative, std::int32_t exponent, Wide wide,
                                                    ExtendedStatus& status) {
  if (!IsSafeExponent(exponent)) [[unlikely]]
    return RoundAndPackAtEdges(negative, exponent, wide, status);
  std::uint64_t significand = RoundUpper(wide, extended_flags::kInexact, status);
  if (significand == 0) {  // carried past 64 bits: one binade up
    significand = kIntegerBit;
    ++exponent;
  }
  return Pack(negative, exponent, significand);
}

// The integer nearest to |x| = significand * 2^(unbiasedExponent - 63) (ties to even), for
// a significand with its top bit set and an exponent up to 63; raises inexact when x had a
// fraction. Shared by RoundToIntegral's two paths and the conversions to an integer.
constexpr std::uint64_t RoundToInteger(std::uint64_t significand, std::int32_t unbiasedExponent, ExtendedStatus& status) {
  // |x| = significand * 2^(u - 63): split at the binary point, the integer part in the
  // upper 64 bits, the fraction as the dropped ones. For u = -1 the integer part is 0;
  // below that the whole significand is fraction and less than a half.
  if (unbiasedExponent < -1) {
    status.Raise(extended_flags::kInexact);
    return 0;
  }
  return RoundUpper(Wide{significand} << (unbiasedExponent + 1), extended_flags::kInexact, status);
}

// The rounded product of two significands (top bits set) with the sum of their exponents.
// `exponent` is x.exponent + y.exponent - 16383, the exponent fields of the operands, or
// a denormal's normalised exponent.
VELMOR_ALWAYS_INLINE inline Extended MultiplySignificands(bool negative, std::int32_t exponent, std::uint64_t x,
                                                            std::uint64_t y, ExtendedStatus& status) {
  const Wide product = Wide{x} * y;  // 127 or 128 bits
  // Normalised by a shift of 0 or 1 rather than a branch: the case is a coin toss.
  const int shift = static_cast<int>(~product >> 127) & 1;
  return RoundAndPack(negative, exponent + 1 - shift, product << shift, status);
}

// The rounded quotient of two significands (top bits set); `exponent` is
// x.exponent - y.exponent + 16383.
VELMOR_ALWAYS_INLINE inline Extended DivideSignificands(bool negative, std::int32_t exponent, std::uint64_t x,
                                                          std::uint64_t y, ExtendedStatus& status) {
  // A quotient of exactly 64 bits: the dividend's significand is placed one bit higher
  // when it is the smaller one. That case, like the remainder's worth below, is a coin
  // toss, so both are worked out without branches.
  const int smaller = x < y ? 1 : 0;
  std::uint64_t remainder;
  const std::uint64_t quotient = DivideWide(Wide{x} << (63 + smaller), y, remainder);
  // What the remainder is worth below the quotient, as dropped bits: nothing, less than
  // half (1), more than half (kHalfUnit | 1). It is never exactly half: x * 2^k would then
  // be (2q + 1) * y / 2, and the odd 2q + 1 (at least 2^64 + 1) would divide the odd part
  // of x, which is below 2^64. So the quotient never ties.
  const std::uint64_t rest = y - remainder;
  const std::uint64_t dropped = static_cast<std::uint64_t>(remainder > rest) * kHalfUnit |
                                static_cast<std::uint64_t>(remainder != 0);
  return RoundAndPack(negative, exponent - smaller, Wide{quotient} << 64 | dropped, status);
}

// a + b, or a - b with `negateB`, for two normal operands whose exponents differ by less
// than 64 (the smaller significand then loses no bit when it is aligned).
// Inlined into its callers: out of line, the Windows calling convention returns the result
// through memory, which cost velmor-cli.exe about 4% of its time per line.
VELMOR_ALWAYS_INLINE inline Extended AddNormal(const ExtendedBits& a, const ExtendedBits& b, bool negateB, ExtendedStatus& status) {
  // Which operand is larger, whether the magnitudes add or subtract and whether a sum
  // carries are coin tosses on ordinary data: both outcomes are computed and the right one
  // selected by masks, rather than branched to.
  const bool bNegative = b.negative() != negateB;
  const bool subtract = a.negative() != bNegative;
  const std::int32_t aExponent = a.biasedExponent(), bExponent = b.biasedExponent();
  const bool swap = (aExponent < bExponent) | ((aExponent == bExponent) & (a.significand < b.significand));
  const std::uint64_t swapMask = 0 - static_cast<std::uint64_t>(swap);
  const std::uint64_t sa = (a.significand & ~swapMask) | (b.significand & swapMask);
  const std::uint64_t sb = a.significand ^ b.significand ^ sa;
  const auto ea = static_cast<std::int32_t>((static_cast<std::uint64_t>(aExponent) & ~swapMask) |
                                            (static_cast<std::uint64_t>(bExponent) & swapMask));
  const std::int32_t eb = aExponent ^ bExponent ^ ea;
  const bool negative = (a.negative() & !swap) | (bNegative & swap);
  const std::int32_t distance = ea - eb;
  const Wide larger = Wide{sa} << 64;
  const Wide smaller = (Wide{sb} << 64) >> distance;

  // The sum: on a carry out of 128 bits one binade up, the bit shifted out jammed.
  const Wide sum = larger + smaller;
  const auto carry = static_cast<unsigned>(sum < larger);
  const Wide sumNormalised = (sum >> carry) | (Wide{carry} << 127) | (sum & carry);
  // The difference: normalised by its leading zeros (none are lost: distance < 64).
  const Wide difference = larger - smaller;
  if (subtract & (difference == 0)) return Extended();  // x - x is +0
  const auto high = static_cast<std::uint64_t>(difference >> 64);
  const int highZeros = std::countl_zero(high);
  const int lowZeros = 64 + std::countl_zero(static_cast<std::uint64_t>(difference));
  const int shift = (high != 0) ? highZeros : lowZeros;
  const Wide differenceNormalised = difference << (shift & 127);

  const Wide subtractMask = 0 - static_cast<Wide>(subtract);
  const Wide wide = (differenceNormalised & subtractMask) | (sumNormalised & ~subtractMask);
  const std::int32_t exponent = subtract ? ea - shift : ea + static_cast<std::int32_t>(carry);
  return RoundAndPack(negative, exponent, wide, status);
}

// a + b for two normal operands of one sign whose exponents differ by less than 64: the
// magnitudes add, so only AddNormal's sum is worked out (bit for bit the same).
VELMOR_ALWAYS_INLINE inline Extended AddNormalOfOneSign(const ExtendedBits& a, const ExtendedBits& b, ExtendedStatus& status) {
  const std::int32_t aExponent = a.biasedExponent(), bExponent = b.biasedExponent();
  const bool swap = aExponent < bExponent;  // which is larger when the exponents tie does not change a sum
  const std::uint64_t sa = swap ? b.significand : a.significand;
  const std::uint64_t sb = swap ? a.significand : b.significand;
  const std::int32_t ea = swap ? bExponent : aExponent;
  const std::int32_t distance = ea - (swap ? aExponent : bExponent);
  const Wide larger = Wide{sa} << 64;
  const Wide sum = larger + ((Wide{sb} << 64) >> distance);
  // On a carry out of 128 bits one binade up, the bit shifted out jammed.
  const auto carry = static_cast<unsigned>(sum < larger);
  const Wide sumNormalised = (sum >> carry) | (Wide{carry} << 127) | (sum & carry);
  return RoundAndPack(a.negative(), ea + static_cast<std::int32_t>(carry), sumNormalised, status);
}

// Whether AddNormal takes the pair.
constexpr bool AddsAsNormal(const ExtendedBits& a, const ExtendedBits& b) {
  const int distance = a.biasedExponent() - b.biasedExponent();
  return IsNormal(a) && IsNormal(b) && distance < 64 && distance > -64;
}

}  // namespace extended_detail

VELMOR_ALWAYS_INLINE inline Extended Add(Extended a, Extended b, ExtendedStatus& status) {
  using namespace extended_detail;
  if (AddsAsNormal(a.bits(), b.bits())) return AddNormal(a.bits(), b.bits(), false, status);
  return AddAny(a.bits(), b.bits(), false, status);
}

VELMOR_ALWAYS_INLINE inline Extended AddOfOneSign(Extended a, Extended b, ExtendedStatus& status) {
  using namespace extended_detail;
  if (AddsAsNormal(a.bits(), b.bits()) && a.bits().negative() == b.bits().negative())
    return AddNormalOfOneSign(a.bits(), b.bits(), status);
  return AddAny(a.bits(), b.bits(), false, status);
}

VELMOR_ALWAYS_INLINE inline Extended Subtract(Extended a, Extended b, ExtendedStatus& status) {
  using namespace extended_detail;
  if (AddsAsNormal(a.bits(), b.bits())) return AddNormal(a.bits(), b.bits(), true, status);
  return AddAny(a.bits(), b.bits(), true, status);
}

inline Extended Multiply(Extended a, Extended b, ExtendedStatus& status) {
  using namespace extended_detail;
  const ExtendedBits& x = a.bits();
  const ExtendedBits& y = b.bits();
  if (IsNormal(x) && IsNormal(y))
    return MultiplySignificands(x.negative() != y.negative(), x.biasedExponent() + y.biasedExponent() - kExtendedBias,
                                x.significand, y.significand, status);
  return MultiplyAny(x, y, status);
}

inline Extended Divide(Extended a, Extended b, ExtendedStatus& status) {
  using namespace extended_detail;
  const ExtendedBits& x = a.bits();
  const ExtendedBits& y = b.bits();
  if (IsNormal(x) && IsNormal(y))
    return DivideSignificands(x.negative() != y.negative(), x.biasedExponent() - y.biasedExponent() + kExtendedBias,
                              x.significand, y.significand, status);
  return DivideAny(x, y, status);
}
inline std::partial_ordering Compare(Extended a, Extended b, ExtendedStatus& status) {
  using namespace extended_detail;
  const ExtendedBits& x = a.bits();
  const ExtendedBits& y = b.bits();
  // Normal numbers and true zeros order by (exponent field, significand) within a sign.
  const auto ordinary = [](const ExtendedBits& v) {
    return IsNormal(v) || (v.biasedExponent() == 0 && v.significand == 0);
  };
  if (ordinary(x) && ordinary(y)) {
    const Wide xMagnitude = Wide{static_cast<std::uint64_t>(x.biasedExponent())} << 64 | x.significand;
    const Wide yMagnitude = Wide{static_cast<std::uint64_t>(y.biasedExponent())} << 64 | y.significand;
    if ((xMagnitude | yMagnitude) == 0) return std::partial_ordering::equivalent;  // +0 and -0 alike
    const bool xNegative = (xMagnitude != 0) & x.negative();
    const bool yNegative = (yMagnitude != 0) & y.negative();
    if (xNegative != yNegative) return xNegative ? std::partial_ordering::less : std::partial_ordering::greater;
    if (xMagnitude == yMagnitude) return std::partial_ordering::equivalent;
    return (xMagnitude < yMagnitude) != xNegative ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  return CompareAny(x, y, status);
}

inline Extended RoundToIntegral(Extended a, ExtendedStatus& status) {
  using namespace extended_detail;
  const ExtendedBits& x = a.bits();
  const int u = x.biasedExponent() - kExtendedBias;  // |x| = significand * 2^(u - 63)
  if (IsNormal(x) && u >= 0) {
    if (u >= 63) return a;  // no fraction bits
    const Extended integer = FromUnsigned(RoundToInteger(x.significand, u, status));  // at least 1
    return x.negative() ? Negate(integer) : integer;
  }
  return RoundToIntegralAny(a, status);
}

VELMOR_ALWAYS_INLINE inline std::uint64_t RoundToUnsigned(Extended a, ExtendedStatus& status) {
  using namespace extended_detail;
  const ExtendedBits& x = a.bits();
  const int u = x.biasedExponent() - kExtendedBias;
  if (IsNormal(x) && !x.negative() && u >= 0 && u < 63) return RoundToInteger(x.significand, u, status);
  return IntegralToUnsigned(RoundToIntegral(a, status));
}

}  // namespace velmor
