// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/power_scaling.h"

#include <cassert>

namespace velmor {

#include "text/powers_of_ten.inc"

Extended ScaleByAnyPowerOfTen(Extended m, std::int32_t n, ExtendedStatus& status) {
  if (n == 0) return m;
  const std::uint32_t k = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  assert(k < 5120);
  // A branch rather than a pointer to the operation: direct calls, and a predictable branch.
  const auto apply = [n](Extended x, Extended power, ExtendedStatus& flags) {
    return n > 0 ? Multiply(x, power, flags) : Divide(x, power, flags);
  };
  m = apply(m, kPowersOfTenSmall[k % 32], status);
  if (const std::uint32_t middle = (k / 32) % 16) m = apply(m, kPowersOfTen32[middle], status);
  if (const std::uint32_t last = k / 512) m = apply(m, kPowersOfTen512[last], status);
  return m;
}

}  // namespace velmor
