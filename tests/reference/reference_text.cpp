// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/reference/reference_text.h"

#include <map>
#include <stdexcept>

namespace velmor::reference {
namespace {

// The two parts around the echoed text have 1 and 34 characters, and 4096 - 35 gives the 4061
// below. These are counts of characters, not of UTF-8 bytes.
constexpr std::string_view kInvalidFloatBefore = "'";
constexpr std::string_view kInvalidFloatAfter = "' ist kein gültiger Fließkommawert";
constexpr std::string_view kFormatTooLong = "Format-Ergebnis länger als 4096 Zeichen";
// The longest text whose message still fits 4096 characters.
constexpr std::size_t kLongestEchoedText = 4061;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the valid UTF-8 sequence at text[i], 0 if the byte there starts none.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned lead = at(i);
  if (lead < 0x80) return 1;
  std::size_t length;
  std::uint32_t code;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((at(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (at(i + k) & 0x3F);
  }
  // Indexed by length: the smallest code that needs that many bytes. C0 80 decodes to 0, below
  // 0x80, so it is refused.
  static constexpr std::uint32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallestOfLength[length]) return 0;      // overlong
  if (code >= 0xD800 && code <= 0xDFFF) return 0;      // surrogate
  if (code > 0x10FFFF) return 0;
  return length;
}

std::string FailureMessage(std::string_view text) {
  // CharacterCount counts an invalid byte as one character, and WithReplacementCharacters puts one
  // character in its place, so the length tested is the length echoed.
  if (CharacterCount(text) > kLongestEchoedText) return std::string(kFormatTooLong);
  std::string message(kInvalidFloatBefore);
  message += WithReplacementCharacters(text);
  message += kInvalidFloatAfter;
  return message;
}

// The decimal form: +-0.d1d2... * 10^E, digits without trailing zeros.
struct DecimalForm {
  int exponent = 0;
  bool negative = false;
  std::string digits;
};

constexpr int kFormDigits = 18;
constexpr int kNoPlaceLimit = 1 << 20;

// Rounds towards minus infinity for positive b, where plain division would round towards zero: -1
// / 65536 gives -1, not 0.
int FloorDiv(long a, long b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }

DecimalForm DecimalFormOf(ExtendedBits x, int precision, int places) {
  DecimalForm form;
  if (x.biasedExponent() == 0) return form;
  const long e2 = x.biasedExponent() - kExtendedBias;
  // 19728 / 65536 is close to log10(2), so n estimates the decimal exponent from the binary one
  // and can be one too low. For 1000, e2 is 9 and n is 3; s becomes 10^18, and the correction
  // below makes it 10^17 with n = 4.
  int n = FloorDiv(e2 * 19728, 65536) + 1;
  Flags flags;
  ExtendedBits magnitude = x;
  magnitude.signExponent &= 0x7FFF;
  ExtendedBits s = RoundToInteger(ScaleByPowerOfTen(magnitude, kFormDigits - n, flags), flags);
  if (Compare(s, NearestPowerOfTen(kFormDigits)) >= 0) {
    s = Divide(s, FromInteger(10), flags);
    ++n;
  }
  // The division by ten can leave a fraction, and the conversion to an integer below needs a whole
  // number.
  s = RoundToInteger(s, flags);
  const mpz_class integer(ExactValue(s));
  if (integer >= mpz_class("1000000000000000000"))
    throw std::logic_error("the 18-digit form of " + Hex(x) + " has 19 digits");
  std::string digits = integer.get_str();
  // Leading zeros keep digits[0] at the first place after the point. The check above limits the
  // length to 18, so the subtraction cannot wrap.
  digits.insert(0, kFormDigits - digits.size(), '0');
  form.exponent = n;
  form.negative = x.negative();

  // Rounding to the places wanted: the first digit dropped decides.
  const long wanted = static_cast<long>(form.exponent) + places;
  // Even the first digit lies beyond the last place wanted, so the result is an unsigned zero:
  // 0.000001 has exponent -5, and with 4 places wanted is -1.
  if (wanted < 0) return DecimalForm{};
  // k digits are kept, possibly none. For 0.00005 with 4 places k is 0; the dropped 5 rounds up to
  // "1" with exponent -3, which is 0.0001.
  const int k = static_cast<int>(std::min<long>(wanted, precision));
  if (k < kFormDigits) {
    const bool up = digits[k] >= '5';
    digits.resize(k);
    if (up) {
      int i = k - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        // The carry ran through all the kept digits: 999.99996 to 4 places keeps seven nines and
        // becomes "1" with exponent 4, or 1000.
        digits = "1";
        ++form.exponent;
      }
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  form.digits = digits;
  return form;
}

// Positions outside the digits read as '0', which supplies both the zeros after the point in small
// numbers and the trimmed trailing ones.
char DigitAt(const std::string& digits, long position) {  // position counted from 1
  return position >= 1 && position <= static_cast<long>(digits.size()) ? digits[position - 1] : '0';
}

}  // namespace

ExtendedBits NearestPowerOfTen(int exponent) {
  static std::map<int, ExtendedBits> cache;
  auto found = cache.find(exponent);
  if (found != cache.end()) return found->second;
  mpz_class power;
  // The exponent must not be negative, as the cast would turn it into a huge power; callers pass
  // magnitudes and choose between multiplying and dividing themselves.
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
  return cache[exponent] = NearestExtended(mpq_class(power));
}

ExtendedBits ScaleByPowerOfTen(ExtendedBits m, std::int32_t n, Flags& flags) {
  if (n == 0) return m;
  const int k = n < 0 ? -n : n;
  auto apply = [&](int exponent) {
    m = n > 0 ? Multiply(m, NearestPowerOfTen(exponent), flags)
              : Divide(m, NearestPowerOfTen(exponent), flags);
  };
  // For n = -1000 the divisors are 10^8, 10^480 and 10^512. Each step rounds, so changing the
  // order or merging steps can change the last bits.
  apply(k % 32);
  if ((k / 32) % 16 != 0) apply(32 * ((k / 32) % 16));
  if (k / 512 != 0) apply(512 * (k / 512));
  return m;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const std::size_t length = SequenceLength(text, i);
    i += length == 0 ? 1 : length;
  }
  return count;
}

std::string WithReplacementCharacters(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceLength(text, i);
    if (length == 0) {
      result += "\xEF\xBF\xBD";
      ++i;
    } else {
      result += text.substr(i, length);
      i += length;
    }
  }
  return result;
}

ReadResult ReadNumber(std::string_view text, char separator) {
  ReadResult failure{false, {}, FailureMessage(text)};
  std::size_t i = 0;
  const std::size_t end = text.size();
  while (i < end && text[i] == ' ') ++i;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  std::string mantissa;
  long fractionDigits = 0;
  bool tookMantissa = false;
  while (i < end && IsDigit(text[i])) {
    mantissa += text[i++];
    tookMantissa = true;
  }
  if (i < end && text[i] == separator) {
    ++i;
    // A separator alone counts as a mantissa, so it reads as zero without any digit.
    tookMantissa = true;
    while (i < end && IsDigit(text[i])) {
      mantissa += text[i++];
      ++fractionDigits;
    }
  }
  if (!tookMantissa) return failure;

  // Digits are taken only while the exponent is below 500, so it reaches at most 4999. In "1E5000"
  // the last 0 is left over and the text fails at the end check. An E without digits means
  // exponent 0.
  long exponent = 0;
  if (i < end && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
    while (i < end && IsDigit(text[i]) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
    if (exponentNegative) exponent = -exponent;
  }
  while (i < end && text[i] == ' ') ++i;
  if (i != end) return failure;

  Flags flags;
  ExtendedBits m = ExtendedZero();
  const ExtendedBits ten = FromInteger(10);
  // Each digit goes through a rounded multiplication and addition, so a long mantissa can end up
  // away from the nearest Extended.
  for (char digit : mantissa) {
    m = Multiply(m, ten, flags);
    m = Add(m, FromInteger(digit - '0'), flags);
  }
  // "1,25" with a comma as separator gives mantissa 125 and n = -2. The test below keeps n within
  // the range ScaleByPowerOfTen accepts.
  const long n = exponent - fractionDigits;
  if (n <= -5120)
    m = ExtendedZero();
  else
    m = ScaleByPowerOfTen(m, static_cast<std::int32_t>(n), flags);
  if (negative) m = Negate(m);
  if (flags.Failure()) return failure;
  return ReadResult{true, m, {}};
}

std::string FormatFourDecimals(ExtendedBits x, char separator) {
  switch (KindOf(x)) {
    case PatternKind::Infinity: return "INF";
    case PatternKind::NaN:
    case PatternKind::Unsupported: return "NAN";
    default: break;
  }
  const DecimalForm form = DecimalFormOf(x, kFormDigits, 4);
  std::string text;
  // From 10^18 on, the integer part needs more digits than the form holds. The number is then
  // rounded afresh from x to 15 digits, not from the 18-digit form.
  if (form.exponent > kFormDigits) {
    const DecimalForm large = DecimalFormOf(x, 15, kNoPlaceLimit);
    if (large.negative) text += '-';
    text += large.digits[0];
    if (large.digits.size() > 1) {
      text += separator;
      text += large.digits.substr(1);
    }
    text += 'E';
    // The form puts the point before the first digit and the text puts it after, hence one less:
    // 10^20 has exponent 21 and shows as 1E20.
    text += std::to_string(large.exponent - 1);
    return text;
  }
  if (form.negative) text += '-';
  if (form.exponent >= 1)
    for (long j = 1; j <= form.exponent; ++j) text += DigitAt(form.digits, j);
  else
    text += '0';
  text += separator;
  // For 0.0025 the exponent is -2 and the digits are "25", so positions -1 to 2 give 0025.
  for (long j = 1; j <= 4; ++j) text += DigitAt(form.digits, form.exponent + j);
  return text;
}

}  // namespace velmor::reference
