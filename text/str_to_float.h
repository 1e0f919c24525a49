// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a number from the text of an input field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/exceptions.h"
#include "core/extended.h"
#include "core/real6.h"
#include "text/number_settings.h"

namespace velmor {

// The value of `text` (UTF-8, taken exactly as the field holds it), or EConvertError
// "'<text>' ist kein gültiger Fließkommawert" (or "Format-Ergebnis länger als 4096
// Zeichen" for a text of more than 4061 characters).
//
// Syntax: blanks (code 32 only), an optional sign, digits with at most one DecimalSeparator
// (at least one digit or the separator), an optional exponent "E"/"e" with optional sign and
// digits (missing digits mean 0; 0..4999), blanks, end.
// Value: every mantissa digit accumulated as M = M*10 + d in Extended (a rounding at each
// step), then scaled by 10^(X - F) with the factors 10^r, 10^(32*(q mod 16)),
// 10^(512*(k/512)); a "-" negates (so "-0" is negative zero). Overflow fails; underflow
// gives a subnormal or zero.
//
// The decimal symbol is the parameter `separator`; the forms without it take DecimalSeparator
// as it stands when they are called.
//
// Examples with the separator ',':
//   "  5 " -> 5      ",5" -> 0.5      "5," -> 5      "," -> 0      "-," -> -0
//   "1E" -> 1        "1e+" -> 1       "2,5E+3" -> 2500   ",E5" -> 0   "1E-4999" -> 0
//   "1.5", "- 5", "5-", "E5", "1 000", "\t5", "1E4999", "1E5000", "1,2E4932", "" -> fail
Extended StrToFloat(std::string_view text, char separator = DecimalSeparator);

// The same result as its bits: the solve command stores it into a Real6 straight from them.
ExtendedBits StrToFloatBits(std::string_view text, char separator = DecimalSeparator);

// The same conversion without raising: the value, or false when StrToFloat would raise
// EConvertError (then `value` is left as it was). velmor-cli reads dirty files with it, where
// a failure is as common as a number and is reported, not unwound.
bool TryStrToFloatBits(std::string_view text, char separator, ExtendedBits& value);

// TryStrToFloatBits, then the value stored into `destination` (ExtendedToReal6, which raises
// EOverflow for a value too large for it): the solve command's reading and storing of a
// coefficient in one step. False, with `destination` untouched, for a text that is no number.
bool TryStrToReal6(std::string_view text, char separator, Real6& destination);

// The message of the EConvertError that StrToFloat raises for `text`:
// "'<text>' ist kein gültiger Fließkommawert", or "Format-Ergebnis länger als 4096 Zeichen"
// for a text of more than 4061 characters.
// It is ComposeMessage(messages::kInvalidFloat, text), with its failure as the message.
std::string ConvertErrorMessage(std::string_view text);
// The same message appended to `out`.
void AppendConvertErrorMessage(std::string_view text, std::string& out);

// A number text too long to hold, taken piece by piece and given back as a short text that
// reads exactly as the whole would: the same value, or a failure. It serves texts of more
// than 4061 characters only, whose failure has the one message "Format-Ergebnis länger als
// 4096 Zeichen": a failing text comes back as 4062 "x", which fails with that message too.
//
// Only what decides the value is kept: the sign, the mantissa digits from the first one that
// is not zero (at most as many as can be accumulated without a certain overflow), the digits
// after the separator while they can still matter (at most kFractionDigitsKept), the
// exponent's value, and whether the syntax holds. Memory stays below 16 KB, and the time is
// linear in the length, however long the text.
//
// Examples with the separator ',' (t stands for the text the class gives back):
//   10^9 blanks, "5", 10^9 blanks   -> t = " 5"
//   "-", 10^9 zeros, ",5E3"          -> t = " -0,5E3"
//   ",", 10^9 zeros, "7"             -> t = " 0,", 10201 zeros, "7" (reads as 0)
//   10^9 "1"                         -> t = 4062 "x" (the accumulation overflows)
class LongNumberText {
 public:
  // The shortest failing text whose message is the too-long one (4062 characters).
  static constexpr std::size_t kFailingLength = ArgumentRoom(messages::kInvalidFloat) + 1;
  // Past this many digits after the separator the value is zero whatever the exponent
  // (at most 4999) says: the scale exponent is then below -5120.
  static constexpr std::size_t kFractionDigitsKept = 10200;
  // A mantissa of this many digits from its first non-zero one is at least 10^4940: its
  // accumulation overflows whatever follows.
  static constexpr std::size_t kSignificantDigitsKept = 4941;

  explicit LongNumberText(char separator) : separator_(separator) {}

  void Append(std::string_view piece);
  // The short text that reads as everything appended so far.
  std::string Equivalent() const;

 private:
  enum class State { Blanks, Sign, Integer, Fraction, ExponentLetter, ExponentDigits, TrailingBlanks, Invalid };
  void Take(char ch);
  void TakeMantissaDigit(char ch, bool fraction);

  char separator_;
  State state_ = State::Blanks;
  bool negative_ = false;
  bool separatorSeen_ = false;
  bool exponentSeen_ = false;
  bool exponentNegative_ = false;
  int exponent_ = 0;
  std::string integerDigits_;   // from the first non-zero digit on
  std::string fractionDigits_;  // all of them while at most kFractionDigitsKept
  std::size_t fractionCount_ = 0;
  std::string significantDigits_;  // integer and fraction digits from the first non-zero one
};

}  // namespace velmor
