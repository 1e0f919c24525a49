#include "text/power_scaling.h"

#include <cassert>

namespace velmor {

#include "text/powers_of_ten.inc"

Extended ScaleByPowerOfTen(Extended m, std::int32_t n) {
  if (n == 0) return m;
  const std::uint32_t k = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  assert(k < 5120);
  const Extended& first = kPowersOfTenSmall[k % 32];
  const std::uint32_t middle = (k / 32) % 16;
  const std::uint32_t last = k / 512;
  if (n > 0) {
    m *= first;
    if (middle) m *= kPowersOfTen32[middle];
    if (last) m *= kPowersOfTen512[last];
  } else {
    m /= first;
    if (middle) m /= kPowersOfTen32[middle];
    if (last) m /= kPowersOfTen512[last];
  }
  return m;
}

std::optional<integer_arithmetic::Unpacked> ScaleByPowerOfTenInIntegers(integer_arithmetic::Unpacked m, std::int32_t n) {
  if (n == 0) return m;
  const std::uint32_t k = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  assert(k < 5120);
  const auto apply = n > 0 ? integer_arithmetic::Multiply : integer_arithmetic::Divide;
  m = apply(m, kPowersOfTenSmallUnpacked[k % 32]);
  if (const std::uint32_t middle = (k / 32) % 16) {
    if (!integer_arithmetic::InRange(m)) return std::nullopt;
    m = apply(m, kPowersOfTen32Unpacked[middle]);
  }
  if (const std::uint32_t last = k / 512) {
    if (!integer_arithmetic::InRange(m)) return std::nullopt;
    m = apply(m, kPowersOfTen512Unpacked[last]);
  }
  if (!integer_arithmetic::InRange(m)) return std::nullopt;
  return m;
}

}  // namespace velmor
