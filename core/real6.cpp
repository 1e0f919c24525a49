#include "core/real6.h"

#include "core/exceptions.h"

namespace velmor {
namespace {

// A Real6 keeps the top 40 bits of the 64-bit Extended significand (leading 1 included).
constexpr int kDroppedBits = 64 - 40;                              // 24
constexpr std::uint64_t kDecidingBit = std::uint64_t{1} << (kDroppedBits - 1);
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 39) - 1;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

std::uint64_t Load48(const Real6& value) {
  std::uint64_t word = 0;
  for (int i = 5; i >= 0; --i) word = (word << 8) | value.bytes[i];
  return word;
}

Real6 Store48(std::uint64_t word) {
  Real6 value;
  for (auto& byte : value.bytes) {
    byte = static_cast<std::uint8_t>(word);
    word >>= 8;
  }
  return value;
}

}  // namespace

Extended Real6ToExtended(const Real6& value) noexcept {
  if (value.IsZero()) return 0.0L;
  const std::uint64_t word = Load48(value);
  const int e = static_cast<int>(word & 0xFF);
  const bool negative = (word >> 47) & 1;
  ExtendedBits bits;
  bits.significand = kIntegerBit | (((word >> 8) & kFractionMask) << kDroppedBits);
  bits.signExponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (e + kReal6ExponentOffset));
  return FromBits(bits);
}

void ExtendedToReal6(Extended x, Real6& destination) {
  const ExtendedBits bits = BitsOf(x);
  int exponent = bits.biasedExponent();
  std::uint64_t significand = bits.significand;
  if (exponent == 0x7FFF) throw EOverflow();  // infinity or NaN
  if (exponent == 0 || significand == 0) {    // zero, subnormal: far below 2^-128
    destination = Real6{};
    return;
  }
  // An unnormal (integer bit clear) still denotes significand * 2^(E - 16383 - 63):
  // normalise it so that the top 40 bits are the leading ones.
  while (!(significand & kIntegerBit)) {
    significand <<= 1;
    --exponent;
  }

  // Round to 40 bits by the 41st bit alone: halfway cases go away from zero.
  std::uint64_t kept = significand >> kDroppedBits;  // 40 bits, leading 1 on top
  if (significand & kDecidingBit) ++kept;
  if (kept >> 40) {  // carried out of 40 bits: 1 followed by zeros, one binade up
    kept >>= 1;
    ++exponent;
  }

  const int e = exponent - kReal6ExponentOffset;
  if (e <= 0) {
    destination = Real6{};
    return;
  }
  if (e >= 256) throw EOverflow();
  const std::uint64_t sign = bits.negative() ? std::uint64_t{1} << 47 : 0;
  destination = Store48(static_cast<std::uint64_t>(e) | ((kept & kFractionMask) << 8) | sign);
}

}  // namespace velmor
