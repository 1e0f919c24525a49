// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/extended.h"

#include <array>
#include <bit>
#include <utility>

#include "core/exceptions.h"

namespace velmor {
namespace {

using namespace extended_flags;
using namespace extended_detail;

constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr ExtendedBits kDefaultNaN{0xC000000000000000, 0xFFFF};

constexpr bool IsNaN(ExtendedKind kind) { return kind == ExtendedKind::QuietNaN || kind == ExtendedKind::SignalingNaN; }

// An operand taken apart. Its kind is never Denormal: a denormal is normalised here and
// becomes Normal, marked `denormal`, its exponent possibly below 1. For Normal:
// |x| = significand * 2^(exponent - 16383 - 63) with the significand's top bit set.
struct Operand {
  ExtendedKind kind = ExtendedKind::Normal;
  bool negative = false;
  bool denormal = false;  // exponent field 0, significand not 0 (pseudo-denormals too)
  std::int32_t exponent = 0;
  std::uint64_t significand = 0;
};

VELMOR_ALWAYS_INLINE inline Operand Decode(const ExtendedBits& bits) {
  Operand x;
  x.negative = bits.negative();
  x.exponent = bits.biasedExponent();
  x.significand = bits.significand;
  x.kind = Classify(bits);
  if (x.kind == ExtendedKind::Denormal) {
    // The exponent field 0 weighs as 1: a pseudo-denormal is the normal number it spells.
    x.kind = ExtendedKind::Normal;
    x.denormal = true;
    const int shift = std::countl_zero(x.significand);
    x.significand <<= shift;
    x.exponent = 1 - shift;
  }
  return x;
}

constexpr Extended Zero(bool negative) { return Pack(negative, 0, 0); }
constexpr Extended Infinity(bool negative) { return Pack(negative, kExtendedMaxBiasedExponent, kIntegerBit); }

Extended InvalidOperation(ExtendedStatus& status) {
  status.Raise(kInvalid);
  return Extended(kDefaultNaN);
}

Extended Quiet(ExtendedBits nan, ExtendedKind kind, ExtendedStatus& status) {
  if (kind == ExtendedKind::SignalingNaN) status.Raise(kInvalid);
  nan.significand |= kQuietBit;
  return Extended(nan);
}

// The result of an operation with at least one NaN operand and no unsupported one: a NaN
// beside a number comes back quiet; of two NaNs a quiet one is preferred to a signalling
// one, and between two of the same kind the larger significand wins.
Extended PropagateNaN(const ExtendedBits& a, ExtendedKind aKind, const ExtendedBits& b, ExtendedKind bKind,
                      ExtendedStatus& status) {
  if (aKind == ExtendedKind::SignalingNaN || bKind == ExtendedKind::SignalingNaN) status.Raise(kInvalid);
  bool takeA;
  if (!IsNaN(bKind)) {
    takeA = true;
  } else if (!IsNaN(aKind)) {
    takeA = false;
  } else if (aKind != bKind) {
    takeA = aKind == ExtendedKind::QuietNaN;
  } else {
    takeA = a.significand > b.significand ||
            (a.significand == b.significand && b.negative() && !a.negative());
  }
  ExtendedBits nan = takeA ? a : b;
  nan.significand |= kQuietBit;
  return Extended(nan);
}

// Shifts right by `count`, leaving a 1 in the lowest bit if any 1 was shifted out, so that
// the rounding still sees that something was there.
constexpr Wide ShiftRightJamming(Wide value, int count) {
  if (count <= 0) return value;
  if (count >= 128) return value != 0;
  return (value >> count) | ((value << (128 - count)) != 0 ? 1 : 0);
}

constexpr int CountLeadingZeros(Wide value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

Extended RoundAndPackOperand(const Operand& x, ExtendedStatus& status) {
  return RoundAndPack(x.negative, x.exponent, Wide{x.significand} << 64, status);
}

// Two finite non-zero operands of one sign.
Extended AddMagnitudes(bool negative, Operand x, Operand y, ExtendedStatus& status) {
  if (x.exponent < y.exponent) std::swap(x, y);
  const Wide larger = Wide{x.significand} << 64;
  const Wide sum = larger + ShiftRightJamming(Wide{y.significand} << 64, x.exponent - y.exponent);
  if (sum < larger)  // carried out of 128 bits
    return RoundAndPack(negative, x.exponent + 1, ShiftRightJamming(sum, 1) | Wide{kIntegerBit} << 64, status);
  return RoundAndPack(negative, x.exponent, sum, status);
}

// x - y for two finite non-zero operands of one sign; `negative` is their sign.
Extended SubtractMagnitudes(bool negative, Operand x, Operand y, ExtendedStatus& status) {
  if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
    std::swap(x, y);
    negative = !negative;
  }
  if (x.exponent == y.exponent && x.significand == y.significand) return Zero(false);
  // With a shift of two or more at most one leading bit cancels, so a jammed bit stays
  // far below the rounding position; with a shift of one or none nothing is jammed.
  Wide difference = (Wide{x.significand} << 64) -
                    ShiftRightJamming(Wide{y.significand} << 64, x.exponent - y.exponent);
  const int shift = CountLeadingZeros(difference);
  difference <<= shift;
  return RoundAndPack(negative, x.exponent - shift, difference, status);
}

}  // namespace

Extended extended_detail::AddAny(const ExtendedBits& a, const ExtendedBits& b, bool negateB, ExtendedStatus& status) {
  const Operand x = Decode(a);
  Operand y = Decode(b);
  if (x.kind == ExtendedKind::Unsupported || y.kind == ExtendedKind::Unsupported) return InvalidOperation(status);
  if (IsNaN(x.kind) || IsNaN(y.kind)) return PropagateNaN(a, x.kind, b, y.kind, status);
  y.negative ^= negateB;
  if (x.kind == ExtendedKind::Infinity || y.kind == ExtendedKind::Infinity) {
    if (x.kind == y.kind && x.negative != y.negative) return InvalidOperation(status);
    if (x.denormal || y.denormal) status.Raise(kDenormalOperand);
    return Infinity(x.kind == ExtendedKind::Infinity ? x.negative : y.negative);
  }
  if (x.denormal || y.denormal) status.Raise(kDenormalOperand);
  if (y.kind == ExtendedKind::Zero) {
    if (x.kind == ExtendedKind::Zero) return Zero(x.negative && y.negative);
    return RoundAndPackOperand(x, status);  // a denormal comes back as it is, a pseudo-denormal normal
  }
  if (x.kind == ExtendedKind::Zero) return RoundAndPackOperand(y, status);
  if (x.negative == y.negative) return AddMagnitudes(x.negative, x, y, status);
  return SubtractMagnitudes(x.negative, x, y, status);
}

namespace {

// floor(sqrt(n)) for 2^126 <= n < 2^128, with the remainder n - root^2. The root of the
// upper 64 bits comes from a table estimate and Newton's steps; the lower 64 bits then add
// 32 bits to it in one step of the square root with remainder by division (as in
// Zimmermann's "Karatsuba square root"): a quotient digit from the remainder so far,
// corrected at most once.
std::uint64_t IntegerSquareRoot(Wide n, Wide& remainder) {
  // floor(sqrt(i * 2^56)) for i = 0..256: the upper half's root is interpolated between the
  // two entries around its top eight bits. The chord lies below the root's curve by at most
  // 2^-17 of it.
  static constexpr auto kRoots = [] {
    std::array<std::uint64_t, 257> roots{};
    for (std::uint64_t i = 0; i < roots.size(); ++i) {
      const Wide target = Wide{i} << 56;
      std::uint64_t root = 0;
      for (int bit = 32; bit >= 0; --bit) {
        const std::uint64_t candidate = root | (std::uint64_t{1} << bit);
        if (Wide{candidate} * candidate <= target) root = candidate;
      }
      roots[i] = root;
    }
    return roots;
  }();
  const auto high = static_cast<std::uint64_t>(n >> 64);  // 2^62 <= high < 2^64
  const auto low = static_cast<std::uint64_t>(n);
  const std::uint64_t index = high >> 56, between = (high >> 48) & 0xFF;
  std::uint64_t upper = kRoots[index] + (((kRoots[index + 1] - kRoots[index]) * between) >> 8);
  // One of Newton's steps: from any start it lands at or above floor(sqrt(high)), and from
  // 2^-17 off it lands less than one unit above the root; exact comparisons settle the rest.
  upper = (upper + high / upper) / 2;
  while (Wide{upper} * upper > high) --upper;
  // 2^31 <= upper < 2^32 and 0 <= upperRest <= 2 * upper.
  const std::uint64_t upperRest = high - upper * upper;
  // The next digit: (upperRest * 2^32 + low / 2^32) / (2 * upper). The dividend has up to
  // 65 bits; halving both sides keeps the floor and brings it into 64.
  const Wide dividend = Wide{upperRest} << 32 | (low >> 32);
  const std::uint64_t digit = static_cast<std::uint64_t>(dividend >> 1) / upper;  // at most 2^32
  const auto digitRest = static_cast<std::uint64_t>(dividend - Wide{digit} * (2 * upper));
  Wide root = (Wide{upper} << 32) + digit;
  // n - root^2 = digitRest * 2^32 + (low mod 2^32) - digit^2, at most once below zero.
  const Wide positive = Wide{digitRest} << 32 | (low & 0xFFFFFFFF);
  const Wide square = Wide{digit} * digit;
  if (positive >= square) {
    remainder = positive - square;
  } else {
    remainder = positive + 2 * root - 1 - square;
    --root;
  }
  return static_cast<std::uint64_t>(root);
}

}  // namespace

void RaiseOnFailureFlags(const ExtendedStatus& status) {
  if (status.Any(kInvalid)) throw EInvalidOp();
  if (status.Any(kZeroDivide)) throw EZeroDivide();
  if (status.Any(kOverflow)) throw EOverflow();
}

namespace extended_detail {

// RoundAndPack's two ends of the range, with the same rounding as its normal-range branch.
Extended RoundAndPackAtEdges(bool negative, std::int32_t exponent, Wide wide, ExtendedStatus& status) {
  if (exponent <= 0) {
    // Tiny: the underflow flag goes with a loss of accuracy. A value that rounds up to the
    // smallest normal number at full precision does not count as tiny (the x87 detects
    // tininess after rounding).
    ExtendedStatus unbounded;
    const bool tiny = exponent < 0 || RoundUpper(wide, 0, unbounded) != 0;
    const std::uint8_t inexactFlags = tiny ? kInexact | kUnderflow : kInexact;
    // On the subnormal grid; the sum cannot carry past 64 bits, and a carry into the integer
    // bit makes the smallest normal number.
    const std::uint64_t significand = RoundUpper(ShiftRightJamming(wide, 1 - exponent), inexactFlags, status);
    return Pack(negative, (significand & kIntegerBit) ? 1 : 0, significand);
  }
  std::uint64_t significand = RoundUpper(wide, kInexact, status);
  if (significand == 0) {  // carried past 64 bits: one binade up
    significand = kIntegerBit;
    ++exponent;
  }
  if (exponent >= kExtendedMaxBiasedExponent) {
    status.Raise(kOverflow | kInexact);
    return Infinity(negative);
  }
  return Pack(negative, exponent, significand);
}

Extended MultiplyAny(const ExtendedBits& a, const ExtendedBits& b, ExtendedStatus& status) {
  const Operand x = Decode(a), y = Decode(b);
  if (x.kind == ExtendedKind::Unsupported || y.kind == ExtendedKind::Unsupported) return InvalidOperation(status);
  if (IsNaN(x.kind) || IsNaN(y.kind)) return PropagateNaN(a, x.kind, b, y.kind, status);
  const bool negative = x.negative != y.negative;
  if ((x.kind == ExtendedKind::Infinity && y.kind == ExtendedKind::Zero) || (x.kind == ExtendedKind::Zero && y.kind == ExtendedKind::Infinity))
    return InvalidOperation(status);
  if (x.denormal || y.denormal) status.Raise(kDenormalOperand);
  if (x.kind == ExtendedKind::Infinity || y.kind == ExtendedKind::Infinity) return Infinity(negative);
  if (x.kind == ExtendedKind::Zero || y.kind == ExtendedKind::Zero) return Zero(negative);
  return MultiplySignificands(negative, x.exponent + y.exponent - kExtendedBias, x.significand, y.significand, status);
}

Extended DivideAny(const ExtendedBits& a, const ExtendedBits& b, ExtendedStatus& status) {
  const Operand x = Decode(a), y = Decode(b);
  if (x.kind == ExtendedKind::Unsupported || y.kind == ExtendedKind::Unsupported) return InvalidOperation(status);
  if (IsNaN(x.kind) || IsNaN(y.kind)) return PropagateNaN(a, x.kind, b, y.kind, status);
  const bool negative = x.negative != y.negative;
  if (x.kind == y.kind && (x.kind == ExtendedKind::Infinity || x.kind == ExtendedKind::Zero)) return InvalidOperation(status);
  if (y.kind == ExtendedKind::Zero && x.kind != ExtendedKind::Infinity) {
    status.Raise(kZeroDivide);
    return Infinity(negative);
  }
  if (x.denormal || y.denormal) status.Raise(kDenormalOperand);
  if (x.kind == ExtendedKind::Infinity) return Infinity(negative);
  if (y.kind == ExtendedKind::Infinity || x.kind == ExtendedKind::Zero) return Zero(negative);

  return DivideSignificands(negative, x.exponent - y.exponent + kExtendedBias, x.significand, y.significand, status);
}

}  // namespace extended_detail

namespace {

// The rounded root of a positive finite |x| = significand * 2^(exponent - 16383 - 63), the
// significand's top bit set.
Extended RootOfPositive(std::int32_t exponent, std::uint64_t significand, ExtendedStatus& status) {
  // |x| = significand * 2^(u - 63). With n = significand * 2^t (t = 63 or 64, so that
  // u - 63 - t is even) the root is sqrt(n) * 2^((u - 63 - t) / 2), sqrt(n) of 64 bits.
  const std::int32_t u = exponent - kExtendedBias;
  const int t = (u & 1) ? 64 : 63;
  const Wide n = Wide{significand} << t;
  Wide remainder;
  const std::uint64_t root = IntegerSquareRoot(n, remainder);
  // sqrt(n) >= root + 1/2 exactly when n >= root^2 + root + 1/4, i.e. remainder > root; it
  // is never exactly a half.
  const std::uint64_t dropped = remainder == 0 ? 0 : remainder > root ? kHalfUnit | 1 : 1;
  return RoundAndPack(false, (u + 63 - t) / 2 + kExtendedBias, Wide{root} << 64 | dropped, status);
}

}  // namespace

Extended SquareRoot(Extended a, ExtendedStatus& status) {
  // The common operand, a positive normal number, goes straight to the root.
  if (IsNormal(a.bits()) && !a.bits().negative())
    return RootOfPositive(a.bits().biasedExponent(), a.bits().significand, status);
  const Operand x = Decode(a.bits());
  switch (x.kind) {
    case ExtendedKind::Unsupported: return InvalidOperation(status);
    case ExtendedKind::QuietNaN:
    case ExtendedKind::SignalingNaN: return Quiet(a.bits(), x.kind, status);
    case ExtendedKind::Zero: return a;  // -0 stays -0
    case ExtendedKind::Infinity: return x.negative ? InvalidOperation(status) : a;
    case ExtendedKind::Normal:
    case ExtendedKind::Denormal: break;
  }
  if (x.negative) return InvalidOperation(status);
  if (x.denormal) status.Raise(kDenormalOperand);
  return RootOfPositive(x.exponent, x.significand, status);
}

Extended extended_detail::RoundToIntegralAny(Extended a, ExtendedStatus& status) {
  const Operand x = Decode(a.bits());
  switch (x.kind) {
    case ExtendedKind::Unsupported: return InvalidOperation(status);
    case ExtendedKind::QuietNaN:
    case ExtendedKind::SignalingNaN: return Quiet(a.bits(), x.kind, status);
    case ExtendedKind::Zero:
    case ExtendedKind::Infinity: return a;
    case ExtendedKind::Normal:
    case ExtendedKind::Denormal: break;
  }
  if (x.denormal) status.Raise(kDenormalOperand);
  const std::int32_t u = x.exponent - kExtendedBias;  // |x| = significand * 2^(u - 63)
  if (u >= 63) return a;                              // no fraction bits
  const std::uint64_t integer = RoundToInteger(x.significand, u, status);
  return x.negative ? Negate(FromUnsigned(integer)) : FromUnsigned(integer);
}

std::partial_ordering extended_detail::CompareAny(const ExtendedBits& a, const ExtendedBits& b,
                                                  ExtendedStatus& status) {
  const Operand x = Decode(a), y = Decode(b);
  if (x.kind == ExtendedKind::Unsupported || y.kind == ExtendedKind::Unsupported || IsNaN(x.kind) || IsNaN(y.kind)) {
    status.Raise(kInvalid);
    return std::partial_ordering::unordered;
  }
  if (x.denormal || y.denormal) status.Raise(kDenormalOperand);
  if (x.kind == ExtendedKind::Zero && y.kind == ExtendedKind::Zero) return std::partial_ordering::equivalent;
  // Magnitudes ordered by kind (zero, finite, infinity), then exponent, then significand.
  // (Field by field: not every C++ library has <=> for std::tuple.)
  const auto rank = [](const Operand& o) {
    return o.kind == ExtendedKind::Zero ? 0 : o.kind == ExtendedKind::Normal ? 1 : 2;
  };
  const bool xNegative = x.kind != ExtendedKind::Zero && x.negative;
  const bool yNegative = y.kind != ExtendedKind::Zero && y.negative;
  if (xNegative != yNegative) return xNegative ? std::partial_ordering::less : std::partial_ordering::greater;
  std::strong_ordering byMagnitude = rank(x) <=> rank(y);
  if (byMagnitude == 0 && x.kind == ExtendedKind::Normal) {
    byMagnitude = x.exponent <=> y.exponent;
    if (byMagnitude == 0) byMagnitude = x.significand <=> y.significand;
  }
  if (byMagnitude == 0) return std::partial_ordering::equivalent;
  return (byMagnitude < 0) != xNegative ? std::partial_ordering::less : std::partial_ordering::greater;
}

}  // namespace velmor
