// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Real6: the six-byte real in which the solver stores every value.
//
// Taken as one 48-bit integer stored least significant byte first:
//   bits 0-7   biased exponent e (byte 0); e = 0 means zero, whatever the other bits hold
//   bits 8-46  the 39 fraction bits below the implicit leading 1
//   bit  47    sign
// Value: (-1)^s * (1 + f / 2^39) * 2^(e - 129). No infinity, NaN, denormal or negative zero.
//
// The conversions are inline: the solver calls them for every value it stores and reads.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/extended.h"

namespace velmor {

static_assert(std::endian::native == std::endian::little, "Real6 bytes are copied as a little-endian word");

struct Real6 {
  std::array<std::uint8_t, 6> bytes{};

  bool IsZero() const { return bytes[0] == 0; }
  friend bool operator==(const Real6&, const Real6&) = default;
};

// An Extended exponent E belongs to the Real6 exponent e = E - 16254.
inline constexpr int kReal6ExponentOffset = kExtendedBias - 129;

namespace real6_detail {

// A Real6 keeps the top 40 bits of the 64-bit Extended significand (leading 1 included).
inline constexpr int kDroppedBits = 64 - 40;  // 24
inline constexpr std::uint64_t kDecidingBit = std::uint64_t{1} << (kDroppedBits - 1);
inline constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 39) - 1;
inline constexpr std::uint64_t kIntegerBit = kExtendedIntegerBit;

// The six bytes as one 48-bit word, moved as a 4-byte and a 2-byte part. Loads of exactly
// the parts the stores wrote let the processor forward a value just stored without a stall;
// a six-byte copy through an eight-byte temporary does not.
inline std::uint64_t Load48(const Real6& value) {
  std::uint32_t low;
  std::uint16_t high;
  std::memcpy(&low, value.bytes.data(), 4);
  std::memcpy(&high, value.bytes.data() + 4, 2);
  return low | static_cast<std::uint64_t>(high) << 32;
}

inline void Store48(std::uint64_t word, Real6& value) {
  const auto low = static_cast<std::uint32_t>(word);
  const auto high = static_cast<std::uint16_t>(word >> 32);
  std::memcpy(value.bytes.data(), &low, 4);
  std::memcpy(value.bytes.data() + 4, &high, 2);
}

[[noreturn]] void RaiseOverflow();

// The six bytes as a 48-bit word, widened.
inline ExtendedBits WidenWord(std::uint64_t word) noexcept {
  if ((word & 0xFF) == 0) return {};
  const int e = static_cast<int>(word & 0xFF);
  const bool negative = (word >> 47) & 1;
  return {kIntegerBit | (((word >> 8) & kFractionMask) << kDroppedBits),
          static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (e + kReal6ExponentOffset))};
}

}  // namespace real6_detail

// Widening: exact, never fails. A pattern with exponent byte 0 widens to +0.0.
inline ExtendedBits Real6ToExtendedBits(const Real6& value) noexcept {
  return real6_detail::WidenWord(real6_detail::Load48(value));
}

inline Extended Real6ToExtended(const Real6& value) noexcept { return Extended(Real6ToExtendedBits(value)); }

namespace real6_detail {

// The narrowing as the 48-bit word to store (0 for zero); raises EOverflow.
inline std::uint64_t NarrowToWord(const ExtendedBits& bits) {
  int exponent = bits.biasedExponent();
  std::uint64_t significand = bits.significand;
  if (exponent == 0x7FFF) RaiseOverflow();         // infinity or NaN
  if (exponent == 0 || significand == 0) return 0;  // zero, subnormal: far below 2^-128
  // An unnormal (integer bit clear) still denotes significand * 2^(E - 16383 - 63):
  // normalise it so that the top 40 bits are the leading ones.
  const int shift = std::countl_zero(significand);
  significand <<= shift;
  exponent -= shift;

  // 40 bits, leading 1 on top; the deciding bit is added rather than tested, since it is
  // as good as random.
  std::uint64_t kept = (significand >> kDroppedBits) + ((significand & kDecidingBit) >> (kDroppedBits - 1));
  if (kept >> 40) {  // carried out of 40 bits: 1 followed by zeros, one binade up
    kept >>= 1;
    ++exponent;
  }

  const int e = exponent - kReal6ExponentOffset;
  if (e <= 0) return 0;
  if (e >= 256) RaiseOverflow();
  const std::uint64_t sign = bits.negative() ? std::uint64_t{1} << 47 : 0;
  return static_cast<std::uint64_t>(e) | ((kept & kFractionMask) << 8) | sign;
}

}  // namespace real6_detail

// Narrowing into a stored variable: rounds to 40 significant bits, halfway cases away from
// zero (the 41st bit alone decides); magnitudes below 2^-128 after rounding become six zero
// bytes; magnitudes of 2^127 or more after rounding, infinities and NaNs raise EOverflow and
// leave `destination` as it was.
inline void ExtendedToReal6(const ExtendedBits& bits, Real6& destination) {
  real6_detail::Store48(real6_detail::NarrowToWord(bits), destination);
}

inline void ExtendedToReal6(Extended x, Real6& destination) { ExtendedToReal6(x.bits(), destination); }

// ExtendedToReal6, then the stored value widened again, as Real6ToExtended would read it
// back; taken from the word in hand rather than from memory just written.
inline Extended StoreAndReadBack(Extended x, Real6& destination) {
  const std::uint64_t word = real6_detail::NarrowToWord(x.bits());
  real6_detail::Store48(word, destination);
  return Extended(real6_detail::WidenWord(word));
}

}  // namespace velmor
