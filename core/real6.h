// Real6: the six-byte real in which the solver stores every value.
//
// Taken as one 48-bit integer stored least significant byte first:
//   bits 0-7   biased exponent e (byte 0); e = 0 means zero, whatever the other bits hold
//   bits 8-46  the 39 fraction bits below the implicit leading 1
//   bit  47    sign
// Value: (-1)^s * (1 + f / 2^39) * 2^(e - 129). No infinity, NaN, denormal or negative zero.
#pragma once

#include <array>
#include <cstdint>

#include "core/extended.h"

namespace velmor {

struct Real6 {
  std::array<std::uint8_t, 6> bytes{};

  bool IsZero() const { return bytes[0] == 0; }
  friend bool operator==(const Real6&, const Real6&) = default;
};

// An Extended exponent E belongs to the Real6 exponent e = E - 16254.
inline constexpr int kReal6ExponentOffset = kExtendedBias - 129;

// Widening: exact, never fails. A pattern with exponent byte 0 widens to +0.0.
Extended Real6ToExtended(const Real6& value) noexcept;

// Narrowing into a stored variable: rounds to 40 significant bits, halfway cases away from
// zero; magnitudes below 2^-128 after rounding become six zero bytes; magnitudes of 2^127
// or more after rounding, infinities and NaNs raise EOverflow and leave `destination` as it
// was.
void ExtendedToReal6(Extended x, Real6& destination);

}  // namespace velmor
