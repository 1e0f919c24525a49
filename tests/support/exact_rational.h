// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Exact integers and rationals of any size, in which the tests write their expected values on
// every platform (the Windows build has no GMP). Schoolbook arithmetic on 32-bit limbs: slow
// for huge operands, but the tests' values have at most a few thousand digits and their
// quotients are short. tests/reference/exact_rational_test.cpp checks it against GMP.
//
//   Rational(1, 3) + Rational(1, 6) == Rational(1, 2)
//   Floor(Rational(-7, 2)) == -4
//   BigInteger::Power(10, 20).ToDecimal() == "100000000000000000000"
#pragma once

#include <algorithm>
#include <bit>
#include <compare>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmor::testing {

class BigInteger {
 public:
  BigInteger() = default;
  BigInteger(long long value)  // NOLINT(google-explicit-constructor): 5 and -3 read as integers
      : negative_(value < 0) {
    // The magnitude without overflow for the most negative value.
    SetMagnitude(value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value));
  }

  static BigInteger FromUnsigned(std::uint64_t value) {
    BigInteger x;
    x.SetMagnitude(value);
    return x;
  }

  // Decimal digits with an optional sign: "-12345".
  static BigInteger FromDecimal(std::string_view text) {
    BigInteger x;
    const bool negative = TakeSign(text);
    // Nine digits at a time: x = x * 10^k + chunk.
    for (std::size_t start = 0; start < text.size(); start += 9) {
      std::uint32_t chunk = 0, scale = 1;
      for (char c : text.substr(start, 9)) {
        if (c < '0' || c > '9') throw std::invalid_argument("not a decimal digit: " + std::string(text));
        chunk = chunk * 10 + static_cast<std::uint32_t>(c - '0');
        scale *= 10;
      }
      MultiplyAdd(x.limbs_, scale, chunk);
    }
    x.negative_ = negative && !x.limbs_.empty();
    return x;
  }

  // Hexadecimal digits with an optional sign: "-1f". Quicker than decimal for huge values.
  static BigInteger FromHex(std::string_view text) {
    BigInteger x;
    const bool negative = TakeSign(text);
    x.limbs_.assign((text.size() + 7) / 8, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[text.size() - 1 - i];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) throw std::invalid_argument("not a hexadecimal digit: " + std::string(text));
      x.limbs_[i / 8] |= static_cast<std::uint32_t>(digit) << (4 * (i % 8));
    }
    Trim(x.limbs_);
    x.negative_ = negative && !x.limbs_.empty();
    return x;
  }

  // base^exponent by repeated squaring.
  static BigInteger Power(std::uint32_t base, unsigned exponent) {
    BigInteger result = 1, square = FromUnsigned(base);
    for (; exponent != 0; exponent >>= 1) {
      if (exponent & 1) result *= square;
      if (exponent > 1) square *= square;
    }
    return result;
  }

  int Sign() const { return limbs_.empty() ? 0 : negative_ ? -1 : 1; }
  bool IsZero() const { return limbs_.empty(); }
  bool IsOdd() const { return !limbs_.empty() && (limbs_[0] & 1) != 0; }

  // Of the magnitude; 0 for zero.
  int BitLength() const { return BitLength(limbs_); }

  // Of the magnitude; 0 for zero.
  int TrailingZeroBits() const {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      if (limbs_[i] != 0) return 32 * static_cast<int>(i) + std::countr_zero(limbs_[i]);
    }
    return 0;
  }

  // The magnitude's low 64 bits.
  std::uint64_t Low64() const {
    std::uint64_t low = limbs_.empty() ? 0 : limbs_[0];
    if (limbs_.size() > 1) low |= std::uint64_t{limbs_[1]} << 32;
    return low;
  }

  std::int64_t ToInt64() const {
    const std::uint64_t magnitude = Low64();
    if (limbs_.size() > 2 || magnitude > (negative_ ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1))
      throw std::range_error("does not fit 64 bits: " + ToDecimal());
    return negative_ ? static_cast<std::int64_t>(~magnitude + 1) : static_cast<std::int64_t>(magnitude);
  }

  std::string ToDecimal() const {
    if (limbs_.empty()) return "0";
    std::string digits;
    Limbs rest = limbs_;
    while (!rest.empty()) {
      std::uint32_t chunk = DivideSmall(rest, 1000000000);
      for (int i = 0; i < 9 && (chunk != 0 || !rest.empty()); ++i, chunk /= 10) digits.push_back(static_cast<char>('0' + chunk % 10));
    }
    if (negative_) digits.push_back('-');
    std::reverse(digits.begin(), digits.end());
    return digits;
  }

  // Lowercase, no leading zeros: "-1f".
  std::string ToHex() const {
    if (limbs_.empty()) return "0";
    std::string digits = negative_ ? "-" : "";
    bool leading = true;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      for (int shift = 28; shift >= 0; shift -= 4) {
        const unsigned digit = (limbs_[i] >> shift) & 0xF;
        if (leading && digit == 0) continue;
        leading = false;
        digits.push_back("0123456789abcdef"[digit]);
      }
    }
    return digits;
  }

  friend BigInteger operator-(BigInteger x) {
    x.negative_ = !x.negative_ && !x.limbs_.empty();
    return x;
  }
  friend BigInteger operator+(const BigInteger& a, const BigInteger& b) {
    if (a.negative_ == b.negative_) return Signed(a.negative_, Add(a.limbs_, b.limbs_));
    // Opposite signs: the larger magnitude decides the sign.
    if (CompareMagnitudes(a.limbs_, b.limbs_) >= 0) return Signed(a.negative_, Subtract(a.limbs_, b.limbs_));
    return Signed(b.negative_, Subtract(b.limbs_, a.limbs_));
  }
  friend BigInteger operator-(const BigInteger& a, const BigInteger& b) { return a + -b; }
  friend BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    return Signed(a.negative_ != b.negative_, Multiply(a.limbs_, b.limbs_));
  }
  // Shifts act on the magnitude and keep the sign: >> truncates toward zero.
  friend BigInteger operator<<(BigInteger x, int n) {
    if (n < 0) return std::move(x) >> -n;
    return Signed(x.negative_, ShiftLeft(x.limbs_, n));
  }
  friend BigInteger operator>>(BigInteger x, int n) {
    if (n < 0) return std::move(x) << -n;
    return Signed(x.negative_, ShiftRight(x.limbs_, n));
  }
  BigInteger& operator+=(const BigInteger& b) { return *this = *this + b; }
  BigInteger& operator-=(const BigInteger& b) { return *this = *this - b; }
  BigInteger& operator*=(const BigInteger& b) { return *this = *this * b; }
  BigInteger& operator<<=(int n) { return *this = std::move(*this) << n; }
  BigInteger& operator>>=(int n) { return *this = std::move(*this) >> n; }
  BigInteger& operator++() { return *this += 1; }

  // The quotient truncated toward zero and the remainder, which has the dividend's sign.
  friend std::pair<BigInteger, BigInteger> DivMod(const BigInteger& a, const BigInteger& b) {
    if (b.IsZero()) throw std::domain_error("division by zero");
    Limbs quotient, remainder;
    DivideMagnitudes(a.limbs_, b.limbs_, quotient, remainder);
    return {Signed(a.negative_ != b.negative_, std::move(quotient)), Signed(a.negative_, std::move(remainder))};
  }

  // The form is canonical (no leading zero limbs, zero never negative), so members compare.
  friend bool operator==(const BigInteger&, const BigInteger&) = default;
  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    if (a.negative_ != b.negative_) return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
    const int magnitudes = CompareMagnitudes(a.limbs_, b.limbs_);
    const int order = a.negative_ ? -magnitudes : magnitudes;
    return order < 0 ? std::strong_ordering::less : order > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
  }

  friend std::ostream& operator<<(std::ostream& out, const BigInteger& x) { return out << x.ToDecimal(); }

 private:
  using Limbs = std::vector<std::uint32_t>;  // least significant first, no leading zeros

  void SetMagnitude(std::uint64_t value) {
    limbs_.clear();
    for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
    if (limbs_.empty()) negative_ = false;
  }

  // Takes a leading "-" or "+" off a number's text; true for "-". The digits must follow.
  static bool TakeSign(std::string_view& text) {
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    if (text.empty()) throw std::invalid_argument("no digits");
    return negative;
  }

  static BigInteger Signed(bool negative, Limbs limbs) {
    BigInteger x;
    x.limbs_ = std::move(limbs);
    Trim(x.limbs_);
    x.negative_ = negative && !x.limbs_.empty();
    return x;
  }

  static void Trim(Limbs& x) {
    while (!x.empty() && x.back() == 0) x.pop_back();
  }

  static int CompareMagnitudes(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
      if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
  }

  static Limbs Add(const Limbs& a, const Limbs& b) {
    const Limbs& longer = a.size() >= b.size() ? a : b;
    const Limbs& shorter = a.size() >= b.size() ? b : a;
    Limbs sum(longer.size() + 1);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < longer.size(); ++i) {
      carry += std::uint64_t{longer[i]} + (i < shorter.size() ? shorter[i] : 0);
      sum[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    sum.back() = static_cast<std::uint32_t>(carry);
    Trim(sum);
    return sum;
  }

  // a - b for |a| >= |b|.
  static Limbs Subtract(Limbs a, const Limbs& b) {
    SubtractInPlace(a, b);
    return a;
  }

  static void SubtractInPlace(Limbs& a, const Limbs& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      std::int64_t difference = std::int64_t{a[i]} - (i < b.size() ? b[i] : 0) - borrow;
      borrow = difference < 0;
      a[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    Trim(a);
  }

  static Limbs Multiply(const Limbs& a, const Limbs& b) {
    if (a.empty() || b.empty()) return {};
    Limbs product(a.size() + b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.size(); ++j) {
        carry += std::uint64_t{a[i]} * b[j] + product[i + j];
        product[i + j] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
      }
      product[i + b.size()] = static_cast<std::uint32_t>(carry);
    }
    Trim(product);
    return product;
  }

  // x = x * factor + addend.
  static void MultiplyAdd(Limbs& x, std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : x) {
      carry += std::uint64_t{limb} * factor;
      limb = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) x.push_back(static_cast<std::uint32_t>(carry));
  }

  // x = x / divisor; returns the remainder.
  static std::uint32_t DivideSmall(Limbs& x, std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
      const std::uint64_t part = (remainder << 32) | x[i];
      x[i] = static_cast<std::uint32_t>(part / divisor);
      remainder = part % divisor;
    }
    Trim(x);
    return static_cast<std::uint32_t>(remainder);
  }

  static Limbs ShiftLeft(const Limbs& x, int n) {
    if (x.empty()) return {};
    const std::size_t whole = static_cast<std::size_t>(n / 32);
    const int bits = n % 32;
    Limbs shifted(x.size() + whole + 1);
    for (std::size_t i = 0; i < x.size(); ++i) {
      const std::uint64_t wide = std::uint64_t{x[i]} << bits;
      shifted[i + whole] |= static_cast<std::uint32_t>(wide);
      shifted[i + whole + 1] |= static_cast<std::uint32_t>(wide >> 32);
    }
    Trim(shifted);
    return shifted;
  }

  static Limbs ShiftRight(const Limbs& x, int n) {
    const std::size_t whole = static_cast<std::size_t>(n / 32);
    if (whole >= x.size()) return {};
    const int bits = n % 32;
    Limbs shifted(x.size() - whole);
    for (std::size_t i = 0; i < shifted.size(); ++i) {
      std::uint64_t wide = x[i + whole];
      if (i + whole + 1 < x.size()) wide |= std::uint64_t{x[i + whole + 1]} << 32;
      shifted[i] = static_cast<std::uint32_t>(wide >> bits);
    }
    Trim(shifted);
    return shifted;
  }

  static int BitLength(const Limbs& x) {
    if (x.empty()) return 0;
    return 32 * static_cast<int>(x.size() - 1) + (32 - std::countl_zero(x.back()));
  }

  static bool Bit(const Limbs& x, int i) { return (x[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1; }

  // Long division of magnitudes. A one-limb divisor goes limb by limb; otherwise bit by bit,
  // starting from the dividend's top bits, so the cost grows with the quotient's length only.
  static void DivideMagnitudes(const Limbs& a, const Limbs& b, Limbs& quotient, Limbs& remainder) {
    if (b.size() == 1) {
      quotient = a;
      const std::uint32_t rest = DivideSmall(quotient, b[0]);
      remainder = rest != 0 ? Limbs{rest} : Limbs{};
      return;
    }
    const int n = BitLength(a), m = BitLength(b);
    if (n < m) {
      quotient.clear();
      remainder = a;
      return;
    }
    remainder = ShiftRight(a, n - m + 1);  // the top m - 1 bits: still below b
    quotient.assign(static_cast<std::size_t>((n - m) / 32 + 1), 0);
    for (int i = n - m; i >= 0; --i) {
      // remainder = 2 * remainder + bit i of a
      std::uint32_t carry = Bit(a, i) ? 1 : 0;
      for (std::uint32_t& limb : remainder) {
        const std::uint32_t top = limb >> 31;
        limb = (limb << 1) | carry;
        carry = top;
      }
      if (carry != 0) remainder.push_back(carry);
      if (CompareMagnitudes(remainder, b) >= 0) {
        SubtractInPlace(remainder, b);
        quotient[static_cast<std::size_t>(i / 32)] |= std::uint32_t{1} << (i % 32);
      }
    }
    Trim(quotient);
  }

  bool negative_ = false;  // never for zero
  Limbs limbs_;
};

// A fraction of BigIntegers. It is kept with a positive denominator and common factors of two
// taken out (cheap, and enough to keep the tests' dyadic and decimal values short); equality
// and order compare cross products, so no further reduction is needed.
class Rational {
 public:
  Rational() = default;
  Rational(long long value) : numerator_(value) {}          // NOLINT(google-explicit-constructor)
  Rational(BigInteger value) : numerator_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  Rational(BigInteger numerator, BigInteger denominator)
      : numerator_(std::move(numerator)), denominator_(std::move(denominator)) {
    if (denominator_.IsZero()) throw std::domain_error("zero denominator");
    if (denominator_.Sign() < 0) {
      numerator_ = -numerator_;
      denominator_ = -denominator_;
    }
    TakeOutTwos();
  }

  // 2^e, exact.
  static Rational PowerOfTwo(int e) {
    return e >= 0 ? Rational(BigInteger(1) << e) : Rational(1, BigInteger(1) << -e);
  }

  int Sign() const { return numerator_.Sign(); }
  // Not always in lowest terms: only factors of two are taken out.
  const BigInteger& Numerator() const { return numerator_; }
  const BigInteger& Denominator() const { return denominator_; }

  // e with 2^e <= |x| < 2^(e + 1), for x != 0.
  int Binade() const {
    if (numerator_.IsZero()) throw std::domain_error("zero has no binade");
    const BigInteger magnitude = numerator_.Sign() < 0 ? -numerator_ : numerator_;
    const int e = magnitude.BitLength() - denominator_.BitLength();  // |x| lies in [2^(e-1), 2^(e+1))
    const bool atLeast = e >= 0 ? magnitude >= (denominator_ << e) : (magnitude << -e) >= denominator_;
    return atLeast ? e : e - 1;
  }

  // The largest integer not above x.
  friend BigInteger Floor(const Rational& x) {
    auto [quotient, remainder] = DivMod(x.numerator_, x.denominator_);
    if (remainder.Sign() < 0) quotient -= 1;
    return quotient;
  }

  // The integer nearest to x, halfway cases to the even one.
  friend BigInteger RoundToNearestEven(const Rational& x) {
    BigInteger nearest = Floor(x);
    const Rational rest = x - nearest;
    if (rest > Rational(1, 2) || (rest == Rational(1, 2) && nearest.IsOdd())) ++nearest;
    return nearest;
  }

  friend Rational operator-(Rational x) {
    x.numerator_ = -x.numerator_;
    return x;
  }
  friend Rational operator+(const Rational& a, const Rational& b) {
    if (a.denominator_ == b.denominator_) return Rational(a.numerator_ + b.numerator_, a.denominator_);
    return Rational(a.numerator_ * b.denominator_ + b.numerator_ * a.denominator_, a.denominator_ * b.denominator_);
  }
  friend Rational operator-(const Rational& a, const Rational& b) { return a + -b; }
  friend Rational operator*(const Rational& a, const Rational& b) {
    return Rational(a.numerator_ * b.numerator_, a.denominator_ * b.denominator_);
  }
  friend Rational operator/(const Rational& a, const Rational& b) {
    if (b.numerator_.IsZero()) throw std::domain_error("division by zero");
    return Rational(a.numerator_ * b.denominator_, a.denominator_ * b.numerator_);
  }
  Rational& operator+=(const Rational& b) { return *this = *this + b; }
  Rational& operator-=(const Rational& b) { return *this = *this - b; }
  Rational& operator*=(const Rational& b) { return *this = *this * b; }
  Rational& operator/=(const Rational& b) { return *this = *this / b; }

  friend bool operator==(const Rational& a, const Rational& b) {
    return a.numerator_ * b.denominator_ == b.numerator_ * a.denominator_;
  }
  friend std::strong_ordering operator<=>(const Rational& a, const Rational& b) {
    return a.numerator_ * b.denominator_ <=> b.numerator_ * a.denominator_;
  }

  // "n" or "n/d", exact.
  friend std::ostream& operator<<(std::ostream& out, const Rational& x) {
    out << x.numerator_;
    if (x.denominator_ != 1) out << '/' << x.denominator_;
    return out;
  }

 private:
  void TakeOutTwos() {
    const int twos = numerator_.IsZero() ? denominator_.TrailingZeroBits()
                                         : std::min(numerator_.TrailingZeroBits(), denominator_.TrailingZeroBits());
    numerator_ >>= twos;
    denominator_ >>= twos;
  }

  BigInteger numerator_;
  BigInteger denominator_ = 1;
};

inline Rational abs(const Rational& x) { return x.Sign() < 0 ? -x : x; }
inline BigInteger abs(const BigInteger& x) { return x.Sign() < 0 ? -x : x; }

}  // namespace velmor::testing
