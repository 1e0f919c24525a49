#include "text/str_to_float.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/exceptions.h"
#include "core/fpu.h"
#include "text/number_settings.h"
#include "text/power_scaling.h"

namespace velmor {
namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The parts of a text that passed the syntax check.
struct NumberText {
  bool negative = false;
  std::string_view integerDigits;
  std::string_view fractionDigits;
  std::int32_t exponent = 0;  // 0..4999
};

// Reads the syntax; false when the text is no number.
bool Parse(std::string_view text, char separator, NumberText& number) {
  std::size_t i = 0;
  const std::size_t end = text.size();
  const auto takeDigits = [&] {
    const std::size_t start = i;
    while (i < end && IsDigit(text[i])) ++i;
    return text.substr(start, i - start);
  };

  while (i < end && text[i] == ' ') ++i;
  if (i < end && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';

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

// M = M * 10 + d for every digit, each operation rounded to Extended. While M stays below
// 2^64 both operations are exact: that stretch runs in integers, the rest on the x87.

// The mantissa's digits in reading order, before and after the separator alike.
struct MantissaDigits {
  std::string_view integer, fraction;

  std::size_t size() const { return integer.size() + fraction.size(); }
  unsigned operator[](std::size_t i) const {
    return static_cast<unsigned>((i < integer.size() ? integer[i] : fraction[i - integer.size()]) - '0');
  }
};

// M over the leading digits for as long as every step is exact; `used` digits went in.
struct ExactPrefix {
  std::uint64_t value = 0;
  std::size_t used = 0;
};

ExactPrefix AccumulateExactly(const MantissaDigits& digits) {
  ExactPrefix prefix;
  for (; prefix.used < digits.size(); ++prefix.used) {
    std::uint64_t next;
    if (__builtin_mul_overflow(prefix.value, 10u, &next) || __builtin_add_overflow(next, digits[prefix.used], &next))
      break;
    prefix.value = next;
  }
  return prefix;
}

// M from the exact prefix on, on the x87 (under the conversion's settings).
Extended AccumulateOnX87(const MantissaDigits& digits, const ExactPrefix& prefix) {
  Extended m = static_cast<Extended>(prefix.value);
  for (std::size_t i = prefix.used; i < digits.size(); ++i) {
    m = m * 10;
    m = m + digits[i];
  }
  return m;
}

// Saves the caller's control word and sets the conversion's own; restores on leaving.
class ConversionSettings {
 public:
  ConversionSettings() : saved_(fpu::ControlWord()) {
    fpu::ClearExceptions();
    fpu::SetControlWord(fpu::kStandingControlWord);
  }
  ~ConversionSettings() {
    fpu::ClearExceptions();
    fpu::SetControlWord(saved_);
  }
  ConversionSettings(const ConversionSettings&) = delete;
  ConversionSettings& operator=(const ConversionSettings&) = delete;

 private:
  std::uint16_t saved_;
};

// Below this scale exponent the value is zero whatever the digits: 10^5120 and beyond are
// not among the factors.
constexpr std::int64_t kZeroScale = -5120;

[[noreturn]] void RaiseNotANumber(std::string_view text) {
  throw EConvertError(ComposeMessage(messages::kInvalidFloat, text));
}

// The value of an exact mantissa in integers, with the x87's roundings: the common case,
// which leaves the x87 alone. Nothing when the x87 must decide (overflow, subnormals).
std::optional<ExtendedBits> ScaleInIntegers(std::uint64_t m, std::int64_t n, bool negative) {
  const std::uint16_t sign = negative ? 0x8000 : 0;
  if (m == 0 || n <= kZeroScale) return ExtendedBits{0, sign};
  const auto scaled = ScaleByPowerOfTenInIntegers(integer_arithmetic::FromInteger(m), static_cast<std::int32_t>(n));
  if (!scaled) return std::nullopt;  // the x87 decides outside the safe range
  return integer_arithmetic::PackBits(*scaled, negative);
}

}  // namespace

ExtendedBits StrToFloatBits(std::string_view text) {
  // Flags left pending by the caller are cleared, as the x87 path below does too.
  if (fpu::StatusWord() & fpu::kAllFlags) fpu::ClearExceptions();

  NumberText number;
  if (!Parse(text, DecimalSeparator, number)) RaiseNotANumber(text);
  const std::int64_t n =
      std::int64_t{number.exponent} - static_cast<std::int64_t>(number.fractionDigits.size());
  const MantissaDigits digits{number.integerDigits, number.fractionDigits};
  const ExactPrefix prefix = AccumulateExactly(digits);
  if (prefix.used == digits.size())
    if (const auto result = ScaleInIntegers(prefix.value, n, number.negative)) return *result;

  Extended value;
  std::uint16_t status;
  {
    ConversionSettings settings;
    value = AccumulateOnX87(digits, prefix);
    status = fpu::StatusAfter(value);  // also keeps the accumulation from being skipped
    value = n <= kZeroScale ? 0 : ScaleByPowerOfTen(value, static_cast<std::int32_t>(n));
    if (number.negative) value = -value;
    status |= fpu::StatusAfter(value);
  }
  if (status & (fpu::kOverflow | fpu::kInvalid)) RaiseNotANumber(text);
  return BitsOf(value);
}

Extended StrToFloat(std::string_view text) { return FromBits(StrToFloatBits(text)); }

}  // namespace velmor
