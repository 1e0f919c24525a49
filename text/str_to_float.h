// Reading a number from the text of an input field.
#pragma once

#include <string>
#include <string_view>

#include "core/extended.h"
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

// The message of the EConvertError that StrToFloat raises for `text`:
// "'<text>' ist kein gültiger Fließkommawert", or "Format-Ergebnis länger als 4096 Zeichen"
// for a text of more than 4061 characters.
// It is ComposeMessage(messages::kInvalidFloat, text), with its failure as the message.
std::string ConvertErrorMessage(std::string_view text);
// The same message appended to `out`.
void AppendConvertErrorMessage(std::string_view text, std::string& out);

}  // namespace velmor
