// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "core/real6.h"
#include "support/extended_literals.h"
#include "text/format_float.h"
#include "text/number_settings.h"

namespace velmor {
namespace {

using testing::Dec;
using testing::Exact;
using testing::Nearest;
using testing::Pow2;
using testing::Rational;

constexpr Extended kLargest{ExtendedBits{~std::uint64_t{0}, 0x7FFE}};
// With exponent field 0, the lowest significand bit alone stands for 2^-16445, the smallest value
// above zero.
constexpr Extended kSmallestSubnormal{ExtendedBits{1, 0}};
constexpr Extended kInfinity{ExtendedBits{std::uint64_t{1} << 63, 0x7FFF}};
// Infinity and NaN share the field 0x7FFF; the bit below the top one, set here, makes this a quiet
// NaN.
constexpr Extended kQuietNaN{ExtendedBits{std::uint64_t{3} << 62, 0x7FFF}};

class FormatFloatTest : public ::testing::Test {
 protected:
  // Reads the separator at each call, so a test sets separator_ first and then calls Show.
  std::string Show(Extended x) const { return FormatFloat(kFourDecimals, x, separator_); }
  char separator_ = ',';
};

TEST_F(FormatFloatTest, Table) {
  const struct {
    Extended value;
    const char* text;
  } cases[] = {
      {Extended(), "0,0000"},
      {Negate(Extended()), "0,0000"},
      {Nearest(Dec("1")), "1,0000"},
      {Nearest(Dec("-1")), "-1,0000"},
      {Nearest("1234.5"), "1234,5000"},
      {Nearest("0.05"), "0,0500"},
      {Nearest(Rational(2, 3)), "0,6667"},
      {Nearest(Rational(-2, 3)), "-0,6667"},
      {Nearest("0.99999"), "1,0000"},
      {Nearest("0.03125"), "0,0313"},  // halfway: away from zero
      {Nearest("-0.03125"), "-0,0313"},
      {Nearest("3.15625"), "3,1563"},
      {Nearest("-0.00007"), "-0,0001"},
      {Nearest("-0.000049"), "-0,0000"},  // 0.00001 <= |x| < 0.00005: the sign stays
      {Nearest("-0.00003"), "-0,0000"},
      {Nearest("-0.0000099"), "0,0000"},  // below 0.00001: plain zero
      {Nearest(Pow2(-128)), "0,0000"},
      {Nearest("12345678901232.0"), "12345678901232,0000"},
      {Nearest("123456789012345678.0"), "123456789012345678,0000"},
      {Nearest("999999999999737856.0"), "999999999999737856,0000"},
      {Nearest("1000000000000786432.0"), "1,00000000000079E18"},
      {Nearest("-1000000000000786432.0"), "-1,00000000000079E18"},
      {Nearest("1e18"), "1E18"},
      {Nearest("1.5e20"), "1,5E20"},
      {Nearest(Pow2(60)), "1,15292150460685E18"},
      {Nearest(Pow2(127) - Pow2(87)), "1,70141183460314E38"},
      // 18 significant digits, then zeros.
      {Nearest("1234567890123456.7799"), "1234567890123456,7800"},
      {Nearest("999999999999999999.9"), "1E18"},  // the 18-digit form rounds up to 10^18
      {kLargest, "1,18973149535723E4932"},
      {kSmallestSubnormal, "0,0000"},
      {Negate(kSmallestSubnormal), "0,0000"},
      {kInfinity, "INF"},
      {Negate(kInfinity), "INF"},
      {kQuietNaN, "NAN"},
      {Negate(kQuietNaN), "NAN"},
      {Nearest("0.00005"), "0,0001"},
      {Nearest("9.99995"), "10,0000"},
      {Nearest("-99999.99995"), "-100000,0000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Show(c.value), c.text);
}

// Two carries that must raise the exponent, one in each form: the one multiplication by an
// exact power of ten rounding up past 64 bits, and the 15-digit exponent form rounding
// fifteen nines up past the first digit. tests/reference seeks every such edge against the
// model; these two stand for them where there is no model.
TEST_F(FormatFloatTest, CarriesRaiseTheExponent) {
  const struct {
    ExtendedBits value;
    const char* text;
  } cases[] = {
      {{0xA3D70A3D70A3D70Au, 0x4031}, "1441151880758558,7200"},
      {{0xD8D726B7177A6796u, 0x4044}, "1E21"},
      {{0xD8D726B7177A6796u, 0xC044}, "-1E21"},
  };
  for (const auto& c : cases) EXPECT_EQ(Show(Extended(c.value)), c.text) << ::testing::PrintToString(Extended(c.value));
}

TEST_F(FormatFloatTest, PointAsSeparator) {
  separator_ = '.';
  EXPECT_EQ(Show(Nearest(Rational(2, 3))), "0.6667");
  EXPECT_EQ(Show(Nearest("1.5e20")), "1.5E20");
}

TEST_F(FormatFloatTest, PatternsTheProcessorRefusesShowAsNaN) {
  const ExtendedBits unnormal{0x4000000000000000u, 0x3FFF};
  const ExtendedBits pseudoInfinity{0, 0x7FFF};
  const ExtendedBits pseudoDenormal{0x8000000000000001u, 0x0000};
  EXPECT_EQ(Show(Extended(unnormal)), "NAN");
  EXPECT_EQ(Show(Extended(pseudoInfinity)), "NAN");
  EXPECT_EQ(Show(Extended(pseudoDenormal)), "0,0000");
}

TEST_F(FormatFloatTest, OtherPicturesAreRefused) {
  // The number is an ordinary 1, so the picture alone can cause the exception.
  EXPECT_THROW(FormatFloat("0.00", Nearest("1")), std::invalid_argument);
}

// Below 10^18 every stored value shows its exact value rounded to four places, halves away
// from zero. Checked against exact rational arithmetic.
TEST_F(FormatFloatTest, StoredValuesShowTheirValueRoundedToFourPlaces) {
  separator_ = '.';
  std::mt19937_64 random(99);
  for (int i = 0; i < 200000; ++i) {
    // Multiples of 1/2^k up to 10^13 are exact in 64 bits with k <= 19.
    const std::int64_t units = static_cast<std::int64_t>(random() % 2000000000000) - 1000000000000;
    const int k = static_cast<int>(random() % 12);
    Real6 stored;
    ExtendedToReal6(Nearest(Rational(units) * Pow2(-k)), stored);
    const Extended widened = Real6ToExtended(stored);
    // Exact four-place rounding of widened, halves away from zero, in integers of 1/10^4.
    const Rational exact = Exact(widened);
    const testing::BigInteger rounded = Floor(abs(exact) * 10000 + Rational(1, 2));
    char expected[64];
    const long long whole = rounded.ToInt64();
    std::snprintf(expected, sizeof expected, "%s%lld.%04lld",
                  exact < 0 && (rounded != 0 || abs(exact) >= Dec("0.00001")) ? "-" : "",
                  whole / 10000, whole % 10000);
    ASSERT_EQ(Show(widened), expected) << testing::Sig17(exact);
  }
}

}  // namespace
}  // namespace velmor
