// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The model of reading (StrToFloat) and showing (FormatFloat "0.0000") numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/reference/exact_extended.h"

namespace velmor::reference {

// The Extended nearest to 10^exponent, computed from the exact power.
ExtendedBits NearestPowerOfTen(int exponent);

// m scaled by 10^n: multiplied (n > 0) or divided (n < 0), in this order and each rounded,
// by 10^(k mod 32), 10^(32*((k/32) mod 16)) unless 10^0, 10^(512*(k/512)) unless 10^0,
// with k = |n| < 5120.
ExtendedBits ScaleByPowerOfTen(ExtendedBits m, std::int32_t n, Flags& flags);

// Number of characters of a UTF-8 text; every byte outside a valid sequence counts as one.
std::size_t CharacterCount(std::string_view text);
// The text with every byte outside a valid sequence replaced by U+FFFD.
std::string WithReplacementCharacters(std::string_view text);

struct ReadResult {
  bool ok = false;
  ExtendedBits value;   // when ok
  std::string message;  // the EConvertError message when not ok
};

// StrToFloat with the given decimal separator.
ReadResult ReadNumber(std::string_view text, char separator);

// FormatFloat("0.0000", x) with the given decimal separator.
std::string FormatFourDecimals(ExtendedBits x, char separator);

}  // namespace velmor::reference
