// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/str_to_float.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/compiler.h"
#include "core/exceptions.h"
#include "core/texts.h"
#include "text/number_settings.h"
#include "text/power_scaling.h"
#include "text/read_paths.h"

namespace velmor {
namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The parts of a text that passed the syntax check.
struct NumberText {
  bool negative = false;
  std::string_view integerDigits;
  std::string_view fractionDigits;
  std::int32_t exponent = 0;  // 0..4999
  // The first (up to) 19 mantissa digits, integer digits then fraction digits, as an integer:
  // gathered while the syntax is read, so that the common short texts are passed over once.
  std::uint64_t leading = 0;
  std::size_t leadingCount = 0;
};

// From 0, nineteen digits stay below 10^19 < 2^64: M * 10 + d cannot overflow on the way.
constexpr std::size_t kDigitsWithoutOverflow = 19;

// The longest text the short way reads: a sign and nine characters, digits and a separator.
constexpr std::size_t kPlainLength = 10;

// Reads the syntax; false when the text is no number.
bool Parse(std::string_view text, char separator, NumberText& number) {
  std::size_t i = 0;
  const std::size_t end = text.size();
  const auto takeDigits = [&] {
    const std::size_t start = i;
    for (; i < end && IsDigit(text[i]); ++i) {
      if (number.leadingCount < kDigitsWithoutOverflow) {
        number.leading = number.leading * 10 + static_cast<unsigned>(text[i] - '0');
        ++number.leadingCount;
      }
    }
    return text.substr(start, i - start);
  };

  while (i < end && text[i] == ' ') ++i;
  if (i < end) {  // a sign, taken without a branch on which one, or none
    const char first = text[i];
    number.negative = first == '-';
    i += static_cast<std::size_t>((first == '+') | (first == '-'));
  }

  const std::size_t mantissaStart = i;
  number.integerDigits = takeDigits();
  if (i < end && text[i] == separator) {
    ++i;
    number.fractionDigits = takeDigits();
  }
  if (i == mantissaStart) return false;  // neither a digit nor the separator

  if (i < end && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    // Digits are taken while the value so far is below 500: 0..4999 fit, a fifth digit
    // after four is left behind and fails the end check below.
    std::int32_t exponent = 0;
    while (i < end && IsDigit(text[i]) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
    number.exponent = negativeExponent ? -exponent : exponent;
  }

  while (i < end && text[i] == ' ') ++i;
  return i == end;
}

constexpr Extended kTen = FromUnsigned(10);
constexpr Extended kDigitValues[10] = {FromUnsigned(0), FromUnsigned(1), FromUnsigned(2), FromUnsigned(3),
                                       FromUnsigned(4), FromUnsigned(5), FromUnsigned(6), FromUnsigned(7),
                                       FromUnsigned(8), FromUnsigned(9)};

// M over the leading digits of `digits` while every step is exact (M < 2^64); returns how
// many digits went in.
std::size_t AccumulateExactly(std::string_view digits, std::uint64_t& m) {
  std::size_t i = 0;
  // From M = 0 only the digits after the first nineteen need the overflow check.
  if (m == 0) {
    const std::size_t quick = std::min<std::size_t>(digits.size(), kDigitsWithoutOverflow);
    for (; i < quick; ++i) m = m * 10 + static_cast<unsigned>(digits[i] - '0');
  }
  for (; i < digits.size(); ++i) {
    std::uint64_t next;
    if (MultiplyOverflows(m, 10u, next) ||
        AddOverflows(next, static_cast<unsigned>(digits[i] - '0'), next))
      break;
    m = next;
  }
  return i;
}

// M = M * 10 + d for every digit of the mantissa, before and after the separator alike, each
// operation rounded to Extended. While M stays below 2^64 both operations are exact, so that
// stretch is done in a 64-bit integer, starting from the digits the syntax check gathered.
// Once an operation overflows, the conversion has failed whatever follows, so the remaining
// digits are not worked through: the cost per digit stays flat however long the text is.
Extended Accumulate(const NumberText& number, ExtendedStatus& status) {
  // The common short mantissa: the syntax check gathered every digit.
  if (number.leadingCount == number.integerDigits.size() + number.fractionDigits.size())
    return FromUnsigned(number.leading);
  std::uint64_t exact = number.leading;
  const std::size_t gatheredInteger = std::min(number.leadingCount, number.integerDigits.size());
  const std::string_view integerDigits = number.integerDigits.substr(gatheredInteger);
  const std::string_view fractionDigits = number.fractionDigits.substr(number.leadingCount - gatheredInteger);
  std::size_t usedInteger = AccumulateExactly(integerDigits, exact);
  std::size_t usedFraction = 0;
  if (usedInteger == integerDigits.size()) usedFraction = AccumulateExactly(fractionDigits, exact);
  Extended m = FromUnsigned(exact);
  for (std::string_view rest : {integerDigits.substr(usedInteger), fractionDigits.substr(usedFraction)}) {
    for (char digit : rest) {
      if (status.Any(extended_flags::kOverflow)) return m;
      m = Add(Multiply(m, kTen, status), kDigitValues[digit - '0'], status);
    }
  }
  return m;
}

// Below this scale exponent the value is zero whatever the digits: 10^5120 and beyond are
// not among the factors.
constexpr std::int64_t kZeroScale = -5120;

}  // namespace

void AppendConvertErrorMessage(std::string_view text, std::string& out) {
  if (!AppendComposedMessage(messages::kInvalidFloat, text, out)) out.append(messages::kFormatTooLong);
}

std::string ConvertErrorMessage(std::string_view text) {
  std::string message;
  AppendConvertErrorMessage(text, message);
  return message;
}

namespace {

// read_paths::ReadPlainNumber, inlined into the readings below: its value then goes on in
// registers rather than through memory.
VELMOR_ALWAYS_INLINE inline bool ReadPlain(std::string_view text, char separator, ExtendedBits& value) {
  // A blank as the separator would stand where the general syntax skips blanks. A longer
  // text is left to the general syntax at once: it is more often one the short way would
  // refuse at its end (an exponent, a twentieth digit), after a scan made in vain.
  if ((separator == ' ') | (text.size() > kPlainLength)) return false;
  const char* p = text.data();
  const char* const end = p + text.size();
  if (p == end) return false;
  // The sign is taken without a branch on which one, or none: each is as common as the other.
  const bool negative = *p == '-';
  p += (*p == '-') | (*p == '+');
  // Digits are tried before the separator, as the general syntax tries them.
  std::uint64_t m = 0;  // wraps past nineteen digits, which are then refused
  std::size_t digits = 0;
  const char* point = nullptr;
  for (; p != end; ++p) {
    const auto digit = static_cast<unsigned char>(*p - '0');
    if (digit < 10) {
      m = m * 10 + digit;
      ++digits;
    } else if (*p == separator && point == nullptr) {
      point = p;
    } else {
      return false;
    }
  }
  if (digits == 0 || digits > kDigitsWithoutOverflow) return false;
  const auto fraction = point ? static_cast<std::size_t>(end - point - 1) : std::size_t{0};
  // Divide(M, 10^F). Nothing can fail: M is exact and 10^F a normal number. For M = 0 the
  // quotient is +0 whatever F is; otherwise both operands are normal, and the division is
  // taken as Divide takes two normal numbers.
  Extended result = FromUnsigned(m);
  if ((fraction != 0) & (m != 0)) {
    ExtendedStatus ignored;
    const ExtendedBits& x = result.bits();
    const ExtendedBits& y = kPowersOfTenSmall[fraction].bits();
    result = extended_detail::DivideSignificands(false, x.biasedExponent() - y.biasedExponent() + kExtendedBias,
                                                 x.significand, y.significand, ignored);
  }
  if (negative) result = Negate(result);
  value = result.bits();
  return true;
}

}  // namespace

bool read_paths::ReadPlainNumber(std::string_view text, char separator, ExtendedBits& value) {
  return ReadPlain(text, separator, value);
}

bool TryStrToFloatBits(std::string_view text, char separator, ExtendedBits& value) {
  return ReadPlain(text, separator, value) || read_paths::ReadAnyNumber(text, separator, value);
}

namespace {

// TryStrToReal6 for the texts the short way leaves, apart and called last: the common case
// then keeps its value in registers, with no room on the stack.
VELMOR_NOINLINE bool ReadAnyIntoReal6(std::string_view text, char separator, Real6& destination) {
  ExtendedBits value;
  if (!read_paths::ReadAnyNumber(text, separator, value)) return false;
  ExtendedToReal6(value, destination);
  return true;
}

}  // namespace

bool TryStrToReal6(std::string_view text, char separator, Real6& destination) {
  ExtendedBits value;
  if (!ReadPlain(text, separator, value)) return ReadAnyIntoReal6(text, separator, destination);
  ExtendedToReal6(value, destination);
  return true;
}

bool read_paths::ReadAnyNumber(std::string_view text, char separator, ExtendedBits& value) {
  NumberText number;
  if (!Parse(text, separator, number)) return false;
  const std::int64_t n =
      std::int64_t{number.exponent} - static_cast<std::int64_t>(number.fractionDigits.size());

  ExtendedStatus status;
  const Extended m = Accumulate(number, status);
  Extended result = n <= kZeroScale ? Extended() : ScaleByPowerOfTen(m, static_cast<std::int32_t>(n), status);
  if (number.negative) result = Negate(result);
  if (status.Any(extended_flags::kOverflow | extended_flags::kInvalid)) return false;
  value = result.bits();
  return true;
}

// The window's way: a text that is no number is raised, with the same message.
ExtendedBits StrToFloatBits(std::string_view text, char separator) {
  ExtendedBits value;
  if (!TryStrToFloatBits(text, separator, value)) throw EConvertError(ConvertErrorMessage(text));
  return value;
}

Extended StrToFloat(std::string_view text, char separator) {
  return Extended(StrToFloatBits(text, separator));
}

void LongNumberText::Append(std::string_view piece) {
  const char* p = piece.data();
  const char* const end = p + piece.size();
  while (p != end && state_ != State::Invalid) {
    // The runs that make a text long go by in bulk: blanks, and zeros that change nothing.
    if (state_ == State::Blanks || state_ == State::TrailingBlanks) {
      p = std::find_if(p, end, [](char ch) { return ch != ' '; });
      if (p == end) return;
    } else if ((state_ == State::Integer && integerDigits_.empty()) ||
               (state_ == State::ExponentDigits && exponent_ == 0)) {
      p = std::find_if(p, end, [](char ch) { return ch != '0'; });
      if (p == end) return;
    } else if (state_ == State::Fraction && significantDigits_.empty() &&
               fractionCount_ >= kFractionDigitsKept) {  // zeros past those kept: only counted
      const char* const zerosEnd = std::find_if(p, end, [](char ch) { return ch != '0'; });
      fractionCount_ += static_cast<std::size_t>(zerosEnd - p);
      p = zerosEnd;
      if (p == end) return;
    }
    Take(*p++);
  }
}

void LongNumberText::TakeMantissaDigit(char ch, bool fraction) {
  if (fraction) {
    if (++fractionCount_ <= kFractionDigitsKept) fractionDigits_.push_back(ch);
  } else if (ch != '0' || !integerDigits_.empty()) {
    integerDigits_.push_back(ch);
  }
  if (ch == '0' && significantDigits_.empty()) return;  // M stays 0: a leading zero
  if (significantDigits_.size() == kSignificantDigitsKept) {  // the accumulation overflows
    state_ = State::Invalid;
    return;
  }
  significantDigits_.push_back(ch);
}

// The syntax of Parse, one character at a time.
void LongNumberText::Take(char ch) {
  const bool digit = IsDigit(ch);
  switch (state_) {
    case State::Blanks:
      if (ch == ' ') return;
      if (ch == '+' || ch == '-') {
        negative_ = ch == '-';
        state_ = State::Sign;
        return;
      }
      [[fallthrough]];
    case State::Sign:
      if (digit) {
        state_ = State::Integer;
        TakeMantissaDigit(ch, false);
      } else if (ch == separator_) {
        separatorSeen_ = true;
        state_ = State::Fraction;
      } else {
        state_ = State::Invalid;
      }
      return;
    case State::Integer:
    case State::Fraction:
      if (digit) {
        TakeMantissaDigit(ch, state_ == State::Fraction);
      } else if (ch == separator_ && state_ == State::Integer) {
        separatorSeen_ = true;
        state_ = State::Fraction;
      } else if (ch == 'E' || ch == 'e') {
        exponentSeen_ = true;
        state_ = State::ExponentLetter;
      } else {
        state_ = ch == ' ' ? State::TrailingBlanks : State::Invalid;
      }
      return;
    case State::ExponentLetter:
      if (ch == '+' || ch == '-') {
        exponentNegative_ = ch == '-';
        state_ = State::ExponentDigits;
        return;
      }
      [[fallthrough]];
    case State::ExponentDigits:
      if (digit) {
        state_ = State::ExponentDigits;
        // Taken while below 500; a digit after that is left behind and fails the text.
        if (exponent_ < 500)
          exponent_ = exponent_ * 10 + (ch - '0');
        else
          state_ = State::Invalid;
      } else {
        state_ = ch == ' ' ? State::TrailingBlanks : State::Invalid;
      }
      return;
    case State::TrailingBlanks:
      if (ch != ' ') state_ = State::Invalid;
      return;
    case State::Invalid:
      return;
  }
}

std::string LongNumberText::Equivalent() const {
  // A mantissa is at least one digit or the separator.
  if (state_ == State::Invalid || state_ == State::Blanks || state_ == State::Sign)
    return std::string(kFailingLength, 'x');
  // A leading blank keeps the text from being "0" or a run of hex digits: it reads the same.
  std::string text = negative_ ? " -" : " ";
  if (fractionCount_ > kFractionDigitsKept) {
    // The value is zero, unless the accumulation overflows: the same digits after enough
    // zeros behind the separator give both.
    text.append("0").push_back(separator_);
    text.append(kFractionDigitsKept + 1, '0');
    text.append(significantDigits_);
    return text;
  }
  text.append(integerDigits_.empty() ? "0" : integerDigits_);
  if (separatorSeen_) text.append(1, separator_).append(fractionDigits_);
  if (exponentSeen_) {
    // Whichever exponent letter the decimal symbol is not.
    text.push_back(separator_ == 'E' ? 'e' : 'E');
    if (exponentNegative_) text.push_back('-');
    text.append(std::to_string(exponent_));
  }
  return text;
}

}  // namespace velmor
