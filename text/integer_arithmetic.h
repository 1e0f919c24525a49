// Multiplication and division of positive Extended values carried out in integers, bit for
// bit as the x87 does them with a 64-bit significand and rounding to nearest (ties to even),
// as long as operands and results are normal numbers.
//
// The conversions use them on their common paths because they leave the x87 untouched: no
// control word to set and no exception flags to clear afterwards, which on the x87 costs more
// than the arithmetic itself. Anything outside the normal range is left to the x87 paths.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>

#include "core/extended.h"

namespace velmor::integer_arithmetic {

// significand * 2^exponent, with the top bit of the significand set.
struct Unpacked {
  std::uint64_t significand;
  std::int32_t exponent;
};

// Safe normal range: a result with the lowest normal exponent is left to the x87, which
// rounds tiny results on the coarser subnormal grid.
inline constexpr std::int32_t kLowestExponent = 2 - kExtendedBias - 63;
inline constexpr std::int32_t kHighestExponent = 0x7FFE - kExtendedBias - 63;

inline bool InRange(const Unpacked& u) {
  return u.exponent >= kLowestExponent && u.exponent <= kHighestExponent;
}

inline Unpacked FromInteger(std::uint64_t n) {  // n > 0
  const int shift = std::countl_zero(n);
  return {n << shift, -shift};
}

// |x| of a normal x.
inline Unpacked Unpack(Extended x) {
  const ExtendedBits bits = BitsOf(x);
  return {bits.significand, bits.biasedExponent() - kExtendedBias - 63};
}

// The bits of `u`, which must lie in the safe normal range.
inline ExtendedBits PackBits(const Unpacked& u, bool negative) {
  const auto biased = static_cast<std::uint16_t>(u.exponent + kExtendedBias + 63);
  return {u.significand, static_cast<std::uint16_t>(biased | (negative ? 0x8000 : 0))};
}

// The Extended of `u`, or nothing outside the safe normal range.
inline std::optional<Extended> Pack(const Unpacked& u, bool negative) {
  if (!InRange(u)) return std::nullopt;
  return FromBits(PackBits(u, negative));
}

// Rounds `kept` (64 bits) by a dropped part that is `below` half, exactly half or above it.
enum class Dropped { BelowHalf, Half, AboveHalf };

inline Unpacked RoundUp(std::uint64_t kept, std::int32_t exponent, Dropped dropped) {
  if (dropped == Dropped::AboveHalf || (dropped == Dropped::Half && (kept & 1))) {
    if (++kept == 0) return {std::uint64_t{1} << 63, exponent + 1};  // carried past 64 bits
  }
  return {kept, exponent};
}

inline Unpacked Multiply(const Unpacked& a, const Unpacked& b) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a.significand) * b.significand;
  const int shift = (product >> 127) ? 64 : 63;  // the product has 128 or 127 bits
  const auto kept = static_cast<std::uint64_t>(product >> shift);
  const unsigned __int128 rest = product & ((static_cast<unsigned __int128>(1) << shift) - 1);
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
  const Dropped dropped = rest < half ? Dropped::BelowHalf : rest == half ? Dropped::Half : Dropped::AboveHalf;
  return RoundUp(kept, a.exponent + b.exponent + shift, dropped);
}

inline Unpacked Divide(const Unpacked& a, const Unpacked& b) {
  const unsigned __int128 dividend = static_cast<unsigned __int128>(a.significand) << 64;
  const unsigned __int128 quotient = dividend / b.significand;  // 64 or 65 bits
  const auto remainder = static_cast<std::uint64_t>(dividend % b.significand);
  const std::int32_t exponent = a.exponent - b.exponent - 64;
  if (quotient >> 64) {  // 65 bits: the lowest one is the first dropped bit
    const Dropped dropped = !(quotient & 1) ? Dropped::BelowHalf
                            : remainder == 0 ? Dropped::Half
                                             : Dropped::AboveHalf;
    return RoundUp(static_cast<std::uint64_t>(quotient >> 1), exponent + 1, dropped);
  }
  // 64 bits: the dropped part is remainder / b.
  const unsigned __int128 twice = static_cast<unsigned __int128>(remainder) * 2;
  const Dropped dropped = twice < b.significand ? Dropped::BelowHalf
                          : twice == b.significand ? Dropped::Half
                                                   : Dropped::AboveHalf;
  return RoundUp(static_cast<std::uint64_t>(quotient), exponent, dropped);
}

// The nearest integer (ties to even) to a value below 2^64.
inline std::uint64_t RoundToInteger(const Unpacked& u) {
  if (u.exponent >= 0) return u.significand << u.exponent;  // exponent is 0 below 2^64
  if (u.exponent < -64) return 0;                            // below 1/2
  if (u.exponent == -64) return u.significand > (std::uint64_t{1} << 63) ? 1 : 0;  // [1/2, 1)
  const int shift = -u.exponent;
  const std::uint64_t kept = u.significand >> shift;
  const std::uint64_t rest = u.significand & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (kept & 1))) return kept + 1;
  return kept;
}

}  // namespace velmor::integer_arithmetic
