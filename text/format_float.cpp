// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/format_float.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "core/compiler.h"
#include "text/decimal_digits.h"
#include "text/format_paths.h"
#include "text/power_scaling.h"

namespace velmor {
namespace {

using decimal::DigitCount;
using decimal::DivideByPowerOfTen;
using decimal::EightDigitsInWord;
using decimal::kPairs;
using decimal::kPowersOfTen;
using decimal::WriteDigitsBackwards;

constexpr int kFormDigits = 18;
constexpr std::uint64_t kTenTo18 = kPowersOfTen[18];

// s / 10 rounded to Extended, then to an integer (ties to even), for an integer
// 10^18 <= s < 2^64, done on the integer itself. The quotient's integer part has at most 61
// bits, so the 64-bit significand keeps at least three places of r/10 (r = s mod 10); no r
// other than 5 rounds to one half there (0.4 -> 0.375 or 0.4375, 0.6 -> 0.5625 or 0.625,
// ...) nor up to the next integer, so the second rounding sees what the exact remainder
// would show.
std::uint64_t DivideByTenAndRound(std::uint64_t s) {
  const std::uint64_t q = s / 10, r = s % 10;
  return q + ((r > 5) | ((r == 5) & ((q & 1) != 0)));
}

// n < 10^9 as exactly nine digits.
void WriteNineDigits(std::uint32_t n, char* digits) { WriteDigitsBackwards(n, 9, digits + 9); }

// n < 10^18 as exactly 18 digits: two independent halves of nine in 32-bit arithmetic.
void WriteDigits(std::uint64_t n, char (&digits)[18]) {
  constexpr std::uint64_t kTenTo9 = kPowersOfTen[9];
  WriteNineDigits(static_cast<std::uint32_t>(n / kTenTo9), digits);
  WriteNineDigits(static_cast<std::uint32_t>(n % kTenTo9), digits + 9);
}

// ±0.d1 d2 ... d(count) × 10^exponent; digits without trailing zeros.
struct DecimalForm {
  int exponent = 0;
  bool negative = false;
  int count = 0;
  char digits[kFormDigits] = {};
};

// For the common magnitudes (about 10^-9 to 10^18), where 10^scale is an exact Extended
// and one multiplication does it: |x| * 10^scale rounded to 64 bits as Multiply rounds,
// then to an integer as RoundToIntegral rounds, both by the arithmetic's own RoundUpper, in
// one pass over the 128-bit product. False, with `s` unset, outside that case.
bool ScaleByExactPowerAndRound(const ExtendedBits& bits, int scale, std::uint64_t& s) {
  constexpr int kLargestExactPower = 27;  // 5^27 < 2^63
  if (scale < 0 || scale > kLargestExactPower || !(bits.significand & kExtendedIntegerBit)) return false;
  ExtendedStatus ignored;  // the flags of the scaling are of no interest
  const ExtendedBits& power = kPowersOfTenSmall[scale].bits();
  const UInt128 product = static_cast<UInt128>(bits.significand) * power.significand;
  const int shift = static_cast<int>(~product >> 127) & 1;  // normalised: top bit set
  std::uint64_t rounded = RoundUpper(product << shift, 0, ignored);
  // The rounded product is rounded * 2^(u - 63).
  int u = bits.biasedExponent() + power.biasedExponent() - 2 * kExtendedBias + 1 - shift;
  if (rounded == 0) {  // carried past 64 bits
    rounded = kExtendedIntegerBit;
    ++u;
  }
  if (u < 0 || u > 63) return false;  // not an integer below 2^64 after all: the general way
  // Split at the binary point: the integer part in the upper 64 bits, the fraction below.
  s = u == 63 ? rounded : RoundUpper(static_cast<UInt128>(rounded) << (u + 1), 0, ignored);
  return true;
}

// |x| reduced to 18 significant digits: s * 10^(exponent - 18) with 10^17 <= s < 10^18
// (s may be smaller only below 10^-200); s = 0 for a biased exponent field of 0 (zero,
// subnormals), which shows as unsigned zero.
struct EighteenDigitForm {
  std::uint64_t s = 0;
  int exponent = 0;
  bool negative = false;
};

EighteenDigitForm EighteenDigits(const ExtendedBits& bits) {
  if (bits.biasedExponent() == 0) return {};

  // Decimal exponent estimate: log10(2) ~ 19728 / 65536; right or one too small.
  const int binaryExponent = bits.biasedExponent() - kExtendedBias;
  int exponent = ((binaryExponent * 19728) >> 16) + 1;

  // |x| scaled to 18 digits and rounded to an integer, as ScaleByPowerOfTen and
  // RoundToIntegral would. Nothing here can fail: every step stays inside the normal range
  // for every exponent (a test goes through all of them).
  std::uint64_t s;
  if (!ScaleByExactPowerAndRound(bits, kFormDigits - exponent, s)) {
    ExtendedStatus status;
    const Extended magnitude(ExtendedBits{bits.significand, static_cast<std::uint16_t>(bits.biasedExponent())});
    s = RoundToUnsigned(ScaleByPowerOfTen(magnitude, kFormDigits - exponent, status), status);
  }
  // One place too many when the estimate was one too small (about every third value): the
  // division is selected rather than branched to.
  const bool tooLong = s >= kTenTo18;
  const std::uint64_t shortened = DivideByTenAndRound(s);
  s = tooLong ? shortened : s;
  exponent += tooLong;
  // Now s < 10^18: at the top of every binade, where s is largest for its estimate, the
  // scaled value stays below 2.4 * 10^18, far from the 10^19 - 1/2 from which the shortened
  // s would round up to 10^18 (a test formats the largest significand of every exponent).
  return {s, exponent, bits.negative()};
}

// Rounds the 18 digits to `limit` significant ones by the first dropped digit alone (5 or
// more rounds the magnitude up; a carry past the first digit leaves the digit 1, one place
// up) and drops trailing zeros.
DecimalForm RoundForm(const EighteenDigitForm& eighteen, int limit) {
  DecimalForm form;
  WriteDigits(eighteen.s, form.digits);
  form.count = kFormDigits;
  form.exponent = eighteen.exponent;
  form.negative = eighteen.negative;
  if (limit < form.count) {
    if (form.digits[limit] >= '5') {
      int j = limit - 1;
      while (j >= 0 && form.digits[j] == '9') --j;  // a digit that becomes ten is dropped
      if (j < 0) {
        form.digits[0] = '1';
        form.count = 1;
        ++form.exponent;
      } else {
        ++form.digits[j];
        form.count = j + 1;
      }
    } else {
      form.count = limit;
    }
  }
  while (form.count > 0 && form.digits[form.count - 1] == '0') --form.count;
  return form;
}

// Writes a text at a place with room for FourDecimalsText::kCapacity characters, from its
// start on.
class FourDecimalsWriter {
 public:
  explicit FourDecimalsWriter(char* out) : end_(out) {}

  void Append(char ch) { *end_++ = ch; }
  void Append(std::string_view chars) {
    for (char ch : chars) Append(ch);
  }
  // Room for `count` characters at the end, to be filled by the caller.
  char* Extend(std::size_t count) {
    char* start = end_;
    end_ += count;
    return start;
  }
  char* end() const { return end_; }

 private:
  char* end_;
};

constexpr int kPlaces = 4;

// "-"? d1 [sep d2 ... ] "E" (exponent - 1): 15 significant digits, for a form of 10^18 or more.
char* ExponentText(const EighteenDigitForm& eighteen, char separator, char* out) {
  const DecimalForm form = RoundForm(eighteen, 15);
  FourDecimalsWriter writer(out);
  if (form.negative) writer.Append('-');
  writer.Append(form.digits[0]);
  if (form.count > 1) {
    writer.Append(separator);
    writer.Append(std::string_view(form.digits + 1, static_cast<std::size_t>(form.count - 1)));
  }
  writer.Append('E');
  // The exponent form is taken from 10^18 on, and rounding only raises the exponent: E is
  // 18 or more, never negative.
  const auto exponent = static_cast<std::uint64_t>(form.exponent - 1);
  const int digits = DigitCount(exponent);
  WriteDigitsBackwards(exponent, digits, writer.Extend(static_cast<std::size_t>(digits)) + digits);
  return writer.end();
}

// "-"? whole sep four decimals (decimals < 10^4), written in place. The sign and, for a
// whole part below 10^8, its digits go in without a branch on the value: the sign is always
// written and counted only when there is one, the eight digits of the whole part always
// stored and its leading zeros shifted out first.
// "-"? whole sep four decimals for a whole part of nine digits or more: apart from the
// common case below and called last there, so that the latter, written inline where a text
// is made, keeps its values in a few registers and saves none.
VELMOR_NOINLINE char* LongPictureText(bool negative, std::uint64_t whole, std::uint32_t decimals, char separator,
                                      char* out) {
  FourDecimalsWriter writer(out);
  if (negative) writer.Append('-');
  const int wholeDigits = DigitCount(whole);
  char* const start = writer.Extend(static_cast<std::size_t>(wholeDigits + 1 + kPlaces));
  WriteDigitsBackwards(whole, wholeDigits, start + wholeDigits);
  start[wholeDigits] = separator;
  WriteDigitsBackwards(decimals, kPlaces, start + wholeDigits + 1 + kPlaces);
  return writer.end();
}

VELMOR_ALWAYS_INLINE inline char* PictureText(bool negative, std::uint64_t whole, std::uint32_t decimals,
                                              char separator, char* out) {
  static_assert(FourDecimalsText::kCapacity >= 1 + 8, "room for the sign and eight digits");
  if (whole >= 100000000) [[unlikely]]
    return LongPictureText(negative, whole, decimals, separator, out);
  FourDecimalsWriter writer(out);
  writer.Extend(0)[0] = '-';
  writer.Extend(negative ? 1 : 0);
  const int wholeDigits = DigitCount(whole);
  char* const start = writer.Extend(static_cast<std::size_t>(wholeDigits + 1 + kPlaces));
  const std::uint64_t digits = EightDigitsInWord(static_cast<std::uint32_t>(whole)) >> (8 * (8 - wholeDigits));
  std::memcpy(start, &digits, 8);
  start[wholeDigits] = separator;
  const std::uint32_t upperPair = decimals / 100;
  std::memcpy(start + wholeDigits + 1, kPairs + 2 * upperPair, 2);
  std::memcpy(start + wholeDigits + 3, kPairs + 2 * (decimals - 100 * upperPair), 2);
  return writer.end();
}

}  // namespace

std::string FormatFloat(std::string_view picture, Extended value, char separator) {
  return FormatFloat(picture, value.bits(), separator);
}

std::string FormatFloat(std::string_view picture, const ExtendedBits& value, char separator) {
  if (picture != kFourDecimals)
    throw std::invalid_argument("FormatFloat supports the picture \"0.0000\" only");
  FourDecimalsText text;
  FormatFourDecimals(value, text, separator);
  return std::string(text.view());
}

void FormatFourDecimals(const ExtendedBits& value, FourDecimalsText& text, char separator) noexcept {
  text.size_ = static_cast<std::uint8_t>(WriteFourDecimals(value, separator, text.chars_) - text.chars_);
}

char* format_paths::FourPlacesFromExactValue(const ExtendedBits& value, char separator, char* out) {
  // |x| = significand * 2^(e - 63). From 2^-14 on, |x| is at least 0.00005, so it shows at
  // least one unit and its sign; below 2^31 the value has at most ten digits before the
  // point, and the 18-digit form stands within 2^-13 of a unit of the exact value.
  constexpr int kSmallest = -14, kLargest = 30;
  const int e = value.biasedExponent() - kExtendedBias;
  if (!(value.significand & kExtendedIntegerBit) || e < kSmallest || e > kLargest) return nullptr;
  // x * 10^4 exactly is below 2^78; its top 54 bits are enough to decide (the 24 below
  // move the fraction by less than half the margin), split at the binary point, 9 to 53
  // bits from the bottom.
  const auto scaled = static_cast<std::uint64_t>(static_cast<UInt128>(value.significand) * 10000 >> 24);
  const int point = 39 - e;
  const std::uint64_t fraction = scaled & ((std::uint64_t{1} << point) - 1);
  const std::uint64_t half = std::uint64_t{1} << (point - 1);
  // Within 2^-8 of a unit from a half (a half itself among them) the 18-digit form may
  // round the other way: the digit form decides there.
  const std::uint64_t margin = half >> 7;
  if (fraction - (half - margin) <= 2 * margin) return nullptr;
  const std::uint64_t units = (scaled >> point) + (fraction > half ? 1 : 0);
  return PictureText(value.negative(), units / 10000, static_cast<std::uint32_t>(units % 10000), separator, out);
}

namespace {

// |x| = m * 2^(e - 168) with the 40-bit significand m (leading 1 included) and the exponent
// byte e. Below 10^13 the 18-digit form of such a value shows its exact value rounded to four
// places: at 40 bits none but a half itself comes within 10^-15 of a unit from a half, far
// outside what the 18-digit reduction can move, and a half (at most 15 digits) it holds
// exactly and rounds away from zero. So no margin is kept here.
constexpr int kSmallestStored = 115, kLargestStored = 159;  // 2^-14 <= |x| < 2^31, as FourPlacesFromExactValue

VELMOR_ALWAYS_INLINE inline bool InStoredRange(std::uint64_t word) {
  const int e = static_cast<int>(word & 0xFF);
  return e >= kSmallestStored && e <= kLargestStored;
}

// The text of a stored value in that range, given as its 48-bit word.
VELMOR_ALWAYS_INLINE inline char* StoredText(std::uint64_t word, char separator, char* out) {
  const std::uint64_t m = (std::uint64_t{1} << 39) | ((word >> 8) & ((std::uint64_t{1} << 39) - 1));
  const int point = 168 - static_cast<int>(word & 0xFF);  // 9..53
  // m * 10^4 is below 2^54; adding half a unit rounds halves away from zero.
  const std::uint64_t units = (m * 10000 + (std::uint64_t{1} << (point - 1))) >> point;
  return PictureText((word >> 47) & 1, units / 10000, static_cast<std::uint32_t>(units % 10000), separator, out);
}

// The stored values outside that range, apart and called last so that the common case
// needs no room on the stack.
VELMOR_NOINLINE char* WriteWidenedFourDecimals(const Real6& value, char separator, char* out) {
  return WriteFourDecimals(Real6ToExtendedBits(value), separator, out);
}

}  // namespace

char* format_paths::FourPlacesOfStoredValue(const Real6& value, char separator, char* out) {
  const std::uint64_t word = real6_detail::Load48(value);
  return InStoredRange(word) ? StoredText(word, separator, out) : nullptr;
}

char* WriteStoredFourDecimals(const Real6& value, char separator, char* out) noexcept {
  const std::uint64_t word = real6_detail::Load48(value);
  if (!InStoredRange(word)) return WriteWidenedFourDecimals(value, separator, out);
  return StoredText(word, separator, out);
}

char* WriteFourDecimals(const ExtendedBits& value, char separator, char* out) noexcept {
  if (char* const end = format_paths::FourPlacesFromExactValue(value, separator, out)) return end;
  return format_paths::FourPlacesFromDigitForm(value, separator, out);
}

char* format_paths::FourPlacesFromDigitForm(const ExtendedBits& value, char separator, char* out) {
  // Patterns that are no valid operand show as NaN; denormals reach the zero text below.
  switch (Classify(value)) {
    case ExtendedKind::Infinity: {
      FourDecimalsWriter writer(out);
      writer.Append("INF");
      return writer.end();
    }
    case ExtendedKind::QuietNaN:
    case ExtendedKind::SignalingNaN:
    case ExtendedKind::Unsupported: {
      FourDecimalsWriter writer(out);
      writer.Append("NAN");
      return writer.end();
    }
    case ExtendedKind::Zero:
    case ExtendedKind::Normal:
    case ExtendedKind::Denormal: break;
  }

  const EighteenDigitForm form = EighteenDigits(value);
  if (form.s == 0) return PictureText(false, 0, 0, separator, out);
  // 10^18 and more take the exponent form. Rounding to
  // four places cannot carry a form into that range: it keeps all 18 digits from 10^13 on.
  if (form.exponent > kFormDigits) return ExponentText(form, separator, out);

  // k = exponent + 4 digits are kept: the value in units of 10^-4.
  const int k = form.exponent + kPlaces;
  if (k < 0) return PictureText(false, 0, 0, separator, out);  // below 0.00001: zero, without sign
  if (k >= kFormDigits) {                       // all 18 digits kept, zeros after them
    const int decimalsKept = kFormDigits - form.exponent;  // 0..4
    const std::uint64_t whole = form.s / kPowersOfTen[decimalsKept];
    const auto decimals = static_cast<std::uint32_t>(form.s % kPowersOfTen[decimalsKept] *
                                                      kPowersOfTen[kPlaces - decimalsKept]);
    return PictureText(form.negative, whole, decimals, separator, out);
  }
  // The first dropped digit alone decides: 5 or more rounds the magnitude up. It is 5 or
  // more exactly when the dropped digits make at least half a unit, so adding that half
  // before the division rounds in the same step. The sign stays even when the units come
  // out 0 (0.00001 <= |x| < 0.00005).
  const int dropped = kFormDigits - k;  // 1..18
  const std::uint64_t half = 5 * kPowersOfTen[static_cast<std::size_t>(dropped - 1)];
  const std::uint64_t units = DivideByPowerOfTen(form.s + half, dropped);  // s + half < 2^61
  return PictureText(form.negative, units / 10000, static_cast<std::uint32_t>(units % 10000), separator, out);
}

}  // namespace velmor
