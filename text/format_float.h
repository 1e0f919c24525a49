// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Showing a number with four decimals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/extended.h"
#include "core/real6.h"
#include "text/number_settings.h"

namespace velmor {

// The one picture the program shows numbers with.
inline constexpr std::string_view kFourDecimals = "0.0000";

// The text of `value` with the picture "0.0000" (the only picture supported; any other
// raises std::invalid_argument). The "." is written as `separator`; without it, as
// DecimalSeparator stands when the function is called.
//
// The value is first reduced to 18 significant digits, then rounded to four decimals by the
// first dropped digit alone (halves away from zero). From an 18-digit form of 10^18 on, the
// exponent form with 15 significant digits is written instead. With the separator ',':
//   0 -> "0,0000"      -0 -> "0,0000"       2/3 -> "0,6667"      0.03125 -> "0,0313"
//   -0.00007 -> "-0,0001"   -0.00003 -> "-0,0000"   -0.0000099 -> "0,0000"
//   999999999999737856 -> "999999999999737856,0000"   1e18 -> "1E18"
//   1.5e20 -> "1,5E20"   2^60 -> "1,15292150460685E18"   inf -> "INF"   NaN -> "NAN"
// Patterns that are no valid operand (integer bit clear under a non-zero exponent field:
// unnormals, pseudo-infinities, pseudo-NaNs) show "NAN"; pseudo-denormals (exponent field 0)
// show the zero text.
std::string FormatFloat(std::string_view picture, Extended value, char separator = DecimalSeparator);

// The same for a value given by its bits: the solve command shows stored values this way.
std::string FormatFloat(std::string_view picture, const ExtendedBits& value,
                        char separator = DecimalSeparator);

// A text FormatFloat writes, held in place rather than on the heap: the solve command
// makes three for every equation.
class FourDecimalsText {
 public:
  // The longest text: "-", 18 digits, the separator and four decimals. The exponent form
  // has at most 22 characters ("-", 15 digits, separator, "E4932"): it is taken from 10^18
  // on, so its exponent is never negative.
  static constexpr std::size_t kCapacity = 24;

  std::string_view view() const { return {chars_, size_}; }
  operator std::string_view() const { return view(); }  // NOLINT: a text where a text is wanted
  friend bool operator==(const FourDecimalsText& a, const FourDecimalsText& b) { return a.view() == b.view(); }

 private:
  friend void FormatFourDecimals(const ExtendedBits& value, FourDecimalsText& text, char separator) noexcept;
  char chars_[kCapacity] = {};
  std::uint8_t size_ = 0;
};

// FormatFloat("0.0000", value) into `text`, without the string.
void FormatFourDecimals(const ExtendedBits& value, FourDecimalsText& text, char separator = DecimalSeparator) noexcept;

// The same text written at `out`, where the caller keeps room for FourDecimalsText::kCapacity
// characters (the writing may use all of them); returns the end of the text. For a text
// that goes straight into a larger one, without a copy.
char* WriteFourDecimals(const ExtendedBits& value, char separator, char* out) noexcept;
// WriteFourDecimals of a stored value, widened: the text velmor-cli writes for D, x1, x2.
char* WriteStoredFourDecimals(const Real6& value, char separator, char* out) noexcept;

}  // namespace velmor
