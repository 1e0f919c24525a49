// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// FormatFloat("0.0000") on arbitrary ten-byte patterns, unnormals and pseudo-denormals
// included. Checked: no more than 24 characters, only the characters the picture can write,
// and the text exactly the model's.
#include <cstdint>
#include <cstring>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tests/reference/reference_text.h"
#include "text/format_float.h"
#include "text/number_settings.h"

using namespace velmor;

namespace {
constexpr std::size_t kLongestText = 24;  // "-", 18 digits, the separator, four decimals
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 10) return 0;
  ExtendedBits bits;
  std::memcpy(&bits.significand, data, 8);
  std::memcpy(&bits.signExponent, data + 8, 2);
  const char separator = size > 10 && (data[10] & 1) ? '.' : ',';
  DecimalSeparator = separator;

  const std::string text = FormatFloat(kFourDecimals, Extended(bits));

  const std::string pattern = reference::Hex(bits);
  fuzz::Require(!text.empty() && text.size() <= kLongestText,
                pattern + ": text of " + std::to_string(text.size()) + " characters");
  if (text != "INF" && text != "NAN")
    for (char c : text)
      fuzz::Require((c >= '0' && c <= '9') || c == '-' || c == 'E' || c == separator,
                    pattern + ": unexpected character in " + text);
  const std::string expected = reference::FormatFourDecimals(bits, separator);
  fuzz::Require(text == expected, pattern + ": " + text + ", model " + expected);
  return 0;
}
