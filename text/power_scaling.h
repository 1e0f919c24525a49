// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Scaling by powers of ten, shared by reading (StrToFloat) and showing (FormatFloat) numbers.
#pragma once

#include <cstdint>

#include "core/extended.h"

namespace velmor {

// The Extended nearest to 10^i for i = 0..31, to 10^(32*i) for i = 1..15 and to 10^(512*i)
// for i = 1..9, each nearest to the exact power (ties to even).
extern const Extended kPowersOfTenSmall[32];
extern const Extended kPowersOfTen32[16];   // [0] is 1, unused
extern const Extended kPowersOfTen512[10];  // [0] is 1, unused

// m scaled by 10^n: with k = |n|, multiplied (n > 0) or divided (n < 0), in this order and
// each operation rounded to Extended, by 10^(k mod 32), by 10^(32*((k/32) mod 16)) unless
// that is 10^0, and by 10^(512*(k/512)) unless that is 10^0. Requires |n| < 5120. The
// operations' flags are added to `status`. Inline for |n| < 32: none or one operation.
inline Extended ScaleByPowerOfTen(Extended m, std::int32_t n, ExtendedStatus& status);

// ScaleByPowerOfTen for every |n| < 5120.
Extended ScaleByAnyPowerOfTen(Extended m, std::int32_t n, ExtendedStatus& status);

inline Extended ScaleByPowerOfTen(Extended m, std::int32_t n, ExtendedStatus& status) {
  if (n == 0) return m;
  if (n > 0 && n < 32) return Multiply(m, kPowersOfTenSmall[n], status);
  if (n < 0 && n > -32) return Divide(m, kPowersOfTenSmall[-n], status);
  return ScaleByAnyPowerOfTen(m, n, status);
}

}  // namespace velmor
