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

inline ExtendedBits BitsOf(Extended x) {
  unsigned char raw[sizeof(Extended)];
  std::memcpy(raw, &x, sizeof raw);
  ExtendedBits bits;
  std::memcpy(&bits.significand, raw, 8);
  std::memcpy(&bits.signExponent, raw + 8, 2);
  return bits;
}

inline Extended FromBits(ExtendedBits bits) {
  unsigned char raw[sizeof(Extended)] = {};
  std::memcpy(raw, &bits.significand, 8);
  std::memcpy(raw + 8, &bits.signExponent, 2);
  Extended x;
  std::memcpy(&x, raw, sizeof raw);
  return x;
}

}  // namespace velmor
