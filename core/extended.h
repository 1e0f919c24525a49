// Extended: the x87 80-bit double-extended format in which all arithmetic runs.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

namespace velmor {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384 &&
                  std::numeric_limits<Extended>::min_exponent == -16381,
              "Extended must be the x87 80-bit format: build with g++ on x86-64, "
              "without -mlong-double-64/-128");

// The ten meaningful bytes of an Extended: the 64-bit significand (integer bit on top)
// and the sign bit above the 15-bit exponent biased by 16383.
struct ExtendedBits {
  std::uint64_t significand = 0;
  std::uint16_t signExponent = 0;

  bool negative() const { return (signExponent & 0x8000) != 0; }
  int biasedExponent() const { return signExponent & 0x7FFF; }
  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

inline constexpr int kExtendedBias = 16383;

// The ten bytes go through one 16-byte integer. For FromBits that matters: the x87 load of
// 80 bits from one 16-byte store is quick, from two smaller stores it stalls for several
// nanoseconds.
inline ExtendedBits BitsOf(Extended x) {
  unsigned __int128 word = 0;
  std::memcpy(&word, &x, 10);
  return {static_cast<std::uint64_t>(word), static_cast<std::uint16_t>(word >> 64)};
}

inline Extended FromBits(ExtendedBits bits) {
  static_assert(sizeof(Extended) == sizeof(unsigned __int128));
  const unsigned __int128 word = static_cast<unsigned __int128>(bits.signExponent) << 64 | bits.significand;
  Extended x;
  std::memcpy(&x, &word, sizeof x);
  return x;
}

}  // namespace velmor
