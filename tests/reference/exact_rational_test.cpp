// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' own exact arithmetic (tests/support/exact_rational.h), in which the expected
// values are written where GMP is not available, against GMP and against the exact model's
// rounding, so that the builds without GMP rest on arithmetic checked here.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/exact_rational.h"
#include "support/extended_literals.h"
#include "tests/reference/exact_extended.h"

namespace velmor {
namespace {

using testing::BigInteger;
using testing::Rational;

// Both overloads give plain decimal, so a value from either library compares as a string and a
// failure prints readable numbers.
std::string Text(const BigInteger& x) { return x.ToDecimal(); }
std::string Text(const mpz_class& x) { return x.get_str(10); }

// Values cross between the two in hexadecimal (decimal is checked on its own).
mpz_class ToGmp(const BigInteger& x) { return mpz_class(x.ToHex(), 16); }
BigInteger FromGmp(const mpz_class& x) { return BigInteger::FromHex(x.get_str(16)); }
mpq_class ToGmp(const Rational& x) {
  // The two-argument mpq_class constructor does not reduce. GMP's rational comparison expects
  // lowest terms and a positive denominator, so the fraction is made canonical before it is
  // returned.
  mpq_class value(ToGmp(x.Numerator()), ToGmp(x.Denominator()));
  value.canonicalize();
  return value;
}

// Operands that find carries, borrows and normalisation faults: zero, one, limbs of all ones,
// powers of two and their neighbours, powers of ten, and random sizes up to 40 limbs.
std::vector<mpz_class> Operands() {
  // The fixed seed gives the same operands on every run, so a failing pair can be found again.
  std::mt19937_64 random(5);
  std::vector<mpz_class> values = {0, 1, 2, 3, 10, 4294967295u, 4294967296u, 999999999, 1000000000};
  for (int e : {31, 32, 33, 63, 64, 65, 95, 96, 128, 200}) {
    // For e = 32 this adds 4294967295, 4294967296 and 4294967297: all bits set, a single bit just
    // past them, and that bit with the lowest one.
    const mpz_class power = mpz_class(1) << e;
    values.insert(values.end(), {power - 1, power, power + 1});
  }
  for (unsigned e : {9u, 18u, 19u, 20u, 38u, 100u}) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, e);
    values.insert(values.end(), {power - 1, power});
  }
  for (int i = 0; i < 60; ++i) {
    mpz_class x = 0;
    const int limbs = static_cast<int>(random() % 41);
    for (int k = 0; k < limbs; ++k) {
      // Mostly random limbs, sometimes all ones or zero, to run carries through.
      const unsigned kind = random() % 4;
      // About a quarter of the limbs are all ones and a quarter zero; the cast keeps the low 32
      // bits of a 64-bit draw. Zero limbs at the front only make the number shorter.
      x = (x << 32) + (kind == 0 ? 0xFFFFFFFFu : kind == 1 ? 0u : static_cast<unsigned>(random()));
    }
    values.push_back(x);
  }
  // The count is taken before the loop, which would otherwise chase its own growing vector. The
  // 111 values become 222, zero appearing again as its own negation.
  const std::size_t count = values.size();
  for (std::size_t i = 0; i < count; ++i) values.push_back(-values[i]);
  return values;
}

TEST(ExactRational, IntegersAgreeWithGmp) {
  const std::vector<mpz_class> operands = Operands();
  for (const mpz_class& a : operands) {
    const BigInteger x = FromGmp(a);
    // These two are ASSERTs because everything below goes through FromGmp and Text: if a
    // conversion is wrong, later mismatches say nothing about the operators.
    ASSERT_EQ(Text(x), Text(a));
    ASSERT_EQ(BigInteger::FromDecimal(Text(a)), x);
    // mpz_sizeinbase returns 1 for zero, whereas BitLength is expected to be 0. The sign is
    // ignored by both.
    EXPECT_EQ(x.BitLength(), a == 0 ? 0 : static_cast<int>(mpz_sizeinbase(a.get_mpz_t(), 2))) << a;
    EXPECT_EQ(x.Sign(), sgn(a)) << a;
    EXPECT_EQ(x.IsOdd(), mpz_odd_p(a.get_mpz_t()) != 0) << a;
    for (int n : {0, 1, 31, 32, 33, 64, 100}) {
      // GMP shifts a negative number right by rounding down, but BigInteger is expected to drop
      // bits of the magnitude. So the magnitude is shifted and the sign put back: -3 >> 1 must
      // give -1, where GMP alone would give -2.
      const mpz_class magnitude = abs(a);
      const mpz_class left = magnitude << n, right = magnitude >> n;
      EXPECT_EQ(Text(x << n), Text(a < 0 ? mpz_class(-left) : left)) << a << " << " << n;
      EXPECT_EQ(Text(x >> n), Text(a < 0 ? mpz_class(-right) : right)) << a << " >> " << n;
    }
    for (const mpz_class& b : operands) {
      const BigInteger y = FromGmp(b);
      EXPECT_EQ(Text(x + y), Text(mpz_class(a + b))) << a << " + " << b;
      EXPECT_EQ(Text(x - y), Text(mpz_class(a - b))) << a << " - " << b;
      EXPECT_EQ(Text(x * y), Text(mpz_class(a * b))) << a << " * " << b;
      EXPECT_EQ(x < y, a < b) << a << " < " << b;
      EXPECT_EQ(x == y, a == b) << a << " == " << b;
      if (b != 0) {
        mpz_class quotient, remainder;  // truncating, as BigInteger's DivMod
        // The remainder takes the sign of the dividend: -7 divided by 2 gives quotient -3 and
        // remainder -1.
        mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
        const auto [q, r] = DivMod(x, y);
        EXPECT_EQ(Text(q), Text(quotient)) << a << " / " << b;
        EXPECT_EQ(Text(r), Text(remainder)) << a << " % " << b;
      }
    }
  }
}

TEST(ExactRational, SmallConversionsAndPowers) {
  for (long long v : {0LL, 1LL, -1LL, 4294967296LL, -9223372036854775807LL - 1, 9223372036854775807LL}) {
    EXPECT_EQ(Text(BigInteger(v)), std::to_string(v));
    EXPECT_EQ(BigInteger(v).ToInt64(), v);
  }
  EXPECT_EQ(Text(BigInteger::FromUnsigned(18446744073709551615u)), "18446744073709551615");
  EXPECT_EQ(BigInteger::FromUnsigned(18446744073709551615u).Low64(), 18446744073709551615u);
  // 2^64 - 1 fits Low64 but not a signed 64-bit integer, so ToInt64 has to throw instead of
  // wrapping to -1.
  EXPECT_THROW(BigInteger::FromUnsigned(18446744073709551615u).ToInt64(), std::range_error);
  EXPECT_EQ(Text(BigInteger::FromDecimal("-000120")), "-120");
  // Zero has no sign, so the minus must vanish.
  EXPECT_EQ(Text(BigInteger::FromDecimal("-0")), "0");
  EXPECT_THROW(BigInteger::FromDecimal("12a"), std::invalid_argument);
  for (unsigned e : {0u, 1u, 27u, 4932u}) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, e);
    EXPECT_EQ(Text(BigInteger::Power(10, e)), Text(power)) << e;
  }
}

TEST(ExactRational, FractionsAgreeWithGmp) {
  std::mt19937_64 random(11);
  const std::vector<mpz_class> integers = Operands();
  const auto pick = [&] { return integers[random() % integers.size()]; };
  // Denominators may be negative or share factors with the numerator, which makes Rational
  // normalise them itself. Only zero is replaced.
  const auto fraction = [&] {
    mpz_class denominator = pick();
    if (denominator == 0) denominator = 3;
    return std::pair{pick(), denominator};
  };
  for (int i = 0; i < 20000; ++i) {
    const auto [an, ad] = fraction();
    const auto [bn, bd] = fraction();
    const Rational a(FromGmp(an), FromGmp(ad)), b(FromGmp(bn), FromGmp(bd));
    const mpq_class ga(an, ad), gb(bn, bd);
    // The arithmetic below needs canonical operands, hence the reduced copies.
    mpq_class ca = ga, cb = gb;
    ca.canonicalize();
    cb.canonicalize();
    ASSERT_EQ(ToGmp(a), ca);
    EXPECT_EQ(ToGmp(a + b), mpq_class(ca + cb));
    EXPECT_EQ(ToGmp(a - b), mpq_class(ca - cb));
    EXPECT_EQ(ToGmp(a * b), mpq_class(ca * cb));
    if (cb != 0) {
      EXPECT_EQ(ToGmp(a / b), mpq_class(ca / cb));
    }
    EXPECT_EQ(a < b, ca < cb);
    EXPECT_EQ(a == b, ca == cb);
    mpz_class floor;
    // Floor rounds towards minus infinity, unlike DivMod above: -7/2 gives -4, not -3.
    mpz_fdiv_q(floor.get_mpz_t(), ca.get_num_mpz_t(), ca.get_den_mpz_t());
    EXPECT_EQ(Text(Floor(a)), Text(floor)) << ca;
    if (ca != 0) {
      const mpq_class magnitude = abs(ca);
      // Binade is the e with 2^e <= |a| < 2^(e+1), so 5/2 gives 1. Zero has no such e, hence the
      // guard.
      const int e = a.Binade();
      EXPECT_TRUE(testing::Pow2(e) <= abs(a) && abs(a) < testing::Pow2(e + 1)) << ca;
      // The same bound in GMP's terms.
      mpq_class low(1), high(1);
      // A negative e shifts the denominator instead, so e = -2 makes low 1/4, already in lowest
      // terms.
      if (e >= 0) low.get_num() <<= e; else low.get_den() <<= -e;
      high = low * 2;
      EXPECT_TRUE(low <= magnitude && magnitude < high) << ca;
    }
  }
}

// Nearest and Exact against the model's rounding, in the normal and the subnormal range, at
// ties and beside them.
TEST(ExactRational, NearestAgreesWithTheModel) {
  std::mt19937_64 random(13);
  for (int i = 0; i < 20000; ++i) {
    const int e = i % 4 == 0 ? -16445 - 2 + static_cast<int>(random() % 70) : static_cast<int>(random() % 32000) - 16000;
    mpz_class units = 0;
    for (int k = 0; k < 3; ++k) units = (units << 32) + static_cast<unsigned>(random());
    units |= mpz_class(1) << 95;  // 96 bits: 32 below the 64 kept
    switch (random() % 4) {
      // Shifting right and left by 32 clears the discarded bits. Adding 2^31 then leaves exactly
      // half a unit of the kept significand, which must go to the even neighbour; one less must
      // round down and one more up.
      case 0: units = (units >> 32 << 32) + (mpz_class(1) << 31); break;  // a tie
      case 1: units = (units >> 32 << 32) + (mpz_class(1) << 31) - 1; break;
      case 2: units = (units >> 32 << 32) + (mpz_class(1) << 31) + 1; break;
      default: break;
    }
    mpq_class value(units);
    if (e >= 0) value.get_num() <<= e; else value.get_den() <<= -e;
    value.canonicalize();
    if (random() % 2) value = -value;
    const Rational ours(FromGmp(value.get_num()), FromGmp(value.get_den()));
    const ExtendedBits expected = reference::NearestExtended(value);
    const ExtendedBits nearest = testing::Nearest(ours).bits();
    ASSERT_EQ(nearest, expected) << value;
    EXPECT_EQ(ToGmp(testing::Exact(Extended(nearest))), reference::ExactValue(expected)) << value;
  }
  // The loop stays below 2^16095 (96 bits times at most 2^15999), so overflow gets its own check
  // at 2^16384, the first power of two beyond the format.
  EXPECT_THROW(testing::Nearest(testing::Pow2(16384)), std::range_error);
}

// Sig17 against GMP's own formatting of the value in 512 bits.
TEST(ExactRational, Sig17AgreesWithGmp) {
  std::mt19937_64 random(17);
  const std::vector<mpz_class> integers = Operands();
  for (int i = 0; i < 5000; ++i) {
    mpz_class numerator = integers[random() % integers.size()], denominator = integers[random() % integers.size()];
    if (denominator == 0) denominator = 7;
    mpq_class value(numerator, denominator);
    value.canonicalize();
    // Seventeen digits need about 57 bits, so 512 leave a wide margin for the quotient's own
    // truncation.
    const mpf_class approximation(value, 512);
    char text[64];
    // One digit before the point and 16 after it make 17 significant digits.
    gmp_snprintf(text, sizeof text, "%.16Fe", approximation.get_mpf_t());
    EXPECT_EQ(testing::Sig17(Rational(FromGmp(numerator), FromGmp(denominator))), text) << value;
  }
  EXPECT_EQ(testing::Sig17(testing::Dec("-4.23516473627150170e-22")), "-4.2351647362715017e-22");
  // Seventeen nines and a half round up through every digit, so the exponent must also move, from
  // 16 to 17.
  EXPECT_EQ(testing::Sig17(testing::Dec("99999999999999999.5")), "1.0000000000000000e+17");
}

}  // namespace
}  // namespace velmor
