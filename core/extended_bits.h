// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The byte layout of an Extended and its sticky flags: all that code outside the arithmetic
// (the exact model in the tests among it) needs to know of the format.
#pragma once

#include <cstdint>

namespace velmor {

// The ten meaningful bytes of an Extended: the 64-bit significand (integer bit on top)
// and the sign bit above the 15-bit exponent biased by 16383.
struct ExtendedBits {
  std::uint64_t significand = 0;
  std::uint16_t signExponent = 0;

  constexpr bool negative() const { return (signExponent & 0x8000) != 0; }
  constexpr int biasedExponent() const { return signExponent & 0x7FFF; }
  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

inline constexpr int kExtendedBias = 16383;
inline constexpr int kExtendedMaxBiasedExponent = 0x7FFF;  // infinities and NaNs
inline constexpr std::uint64_t kExtendedIntegerBit = std::uint64_t{1} << 63;

// The sticky flags; the values are those of the low six bits of the x87 status word.
namespace extended_flags {
inline constexpr std::uint8_t kInvalid = 0x01;
inline constexpr std::uint8_t kDenormalOperand = 0x02;
inline constexpr std::uint8_t kZeroDivide = 0x04;
inline constexpr std::uint8_t kOverflow = 0x08;
inline constexpr std::uint8_t kUnderflow = 0x10;
inline constexpr std::uint8_t kInexact = 0x20;
// The conditions that are failures of the program (the rest pass silently).
inline constexpr std::uint8_t kFailures = kInvalid | kZeroDivide | kOverflow;
inline constexpr std::uint8_t kAll = 0x3F;
}  // namespace extended_flags

// The flags raised since the status was made or cleared. Operations only ever add flags:
// a computation's status holds every condition met on the way.
struct ExtendedStatus {
  std::uint8_t flags = 0;

  bool Any(std::uint8_t mask) const { return (flags & mask) != 0; }
  constexpr void Raise(std::uint8_t mask) { flags |= mask; }
  void Clear() { flags = 0; }
};

}  // namespace velmor
