#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <stdexcept>

#include "core/real6.h"
#include "support/extended_literals.h"
#include "text/format_float.h"
#include "text/number_settings.h"

namespace velmor {
namespace {

using testing::Pow2;

class FormatFloatTest : public ::testing::Test {
 protected:
  void SetUp() override { DecimalSeparator = ','; }
  void TearDown() override { DecimalSeparator = '.'; }
  static std::string Show(Extended x) { return FormatFloat(kFourDecimals, x); }
};

TEST_F(FormatFloatTest, Table) {
  const struct {
    Extended value;
    const char* text;
  } cases[] = {
      {0, "0,0000"},
      {-0.0L, "0,0000"},
      {1, "1,0000"},
      {-1, "-1,0000"},
      {1234.5L, "1234,5000"},
      {0.05L, "0,0500"},
      {2.0L / 3, "0,6667"},
      {-2.0L / 3, "-0,6667"},
      {0.99999L, "1,0000"},
      {0.03125L, "0,0313"},  // halfway: away from zero
      {-0.03125L, "-0,0313"},
      {3.15625L, "3,1563"},
      {-0.00007L, "-0,0001"},
      {-0.000049L, "-0,0000"},  // 0.00001 <= |x| < 0.00005: the sign stays
      {-0.00003L, "-0,0000"},
      {-0.0000099L, "0,0000"},  // below 0.00001: plain zero
      {Pow2(-128), "0,0000"},
      {12345678901232.0L, "12345678901232,0000"},
      {123456789012345678.0L, "123456789012345678,0000"},
      {999999999999737856.0L, "999999999999737856,0000"},
      {1000000000000786432.0L, "1,00000000000079E18"},
      {-1000000000000786432.0L, "-1,00000000000079E18"},
      {1e18L, "1E18"},
      {1.5e20L, "1,5E20"},
      {Pow2(60), "1,15292150460685E18"},
      {Pow2(127) - Pow2(87), "1,70141183460314E38"},
      // 18 significant digits, then zeros.
      {1234567890123456.7799L, "1234567890123456,7800"},
      {999999999999999999.9L, "1E18"},  // the 18-digit form rounds up to 10^18
      {std::numeric_limits<Extended>::max(), "1,18973149535723E4932"},
      {std::numeric_limits<Extended>::denorm_min(), "0,0000"},
      {-std::numeric_limits<Extended>::denorm_min(), "0,0000"},
      {std::numeric_limits<Extended>::infinity(), "INF"},
      {-std::numeric_limits<Extended>::infinity(), "INF"},
      {std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
      {-std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
      {0.00005L, "0,0001"},
      {9.99995L, "10,0000"},
      {-99999.99995L, "-100000,0000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Show(c.value), c.text);
}

TEST_F(FormatFloatTest, PointAsSeparator) {
  DecimalSeparator = '.';
  EXPECT_EQ(Show(2.0L / 3), "0.6667");
  EXPECT_EQ(Show(1.5e20L), "1.5E20");
}

TEST_F(FormatFloatTest, PatternsTheProcessorRefusesShowAsNaN) {
  const ExtendedBits unnormal{0x4000000000000000u, 0x3FFF};
  const ExtendedBits pseudoInfinity{0, 0x7FFF};
  const ExtendedBits pseudoDenormal{0x8000000000000001u, 0x0000};
  EXPECT_EQ(Show(FromBits(unnormal)), "NAN");
  EXPECT_EQ(Show(FromBits(pseudoInfinity)), "NAN");
  EXPECT_EQ(Show(FromBits(pseudoDenormal)), "0,0000");
}

TEST_F(FormatFloatTest, OtherPicturesAreRefused) {
  EXPECT_THROW(FormatFloat("0.00", 1), std::invalid_argument);
}

// Below 10^18 every stored value shows its exact value rounded to four places, halves away
// from zero. Checked against long double arithmetic on values with few enough digits.
TEST_F(FormatFloatTest, StoredValuesShowTheirValueRoundedToFourPlaces) {
  DecimalSeparator = '.';
  std::mt19937_64 random(99);
  for (int i = 0; i < 200000; ++i) {
    // Multiples of 1/2^k up to 10^13 are exact in 64 bits with k <= 19.
    const std::int64_t units = static_cast<std::int64_t>(random() % 2000000000000) - 1000000000000;
    const int k = static_cast<int>(random() % 12);
    const Extended value = std::ldexp(static_cast<Extended>(units), -k);
    Real6 stored;
    ExtendedToReal6(value, stored);
    const Extended widened = Real6ToExtended(stored);
    // Exact four-place rounding of widened, halves away from zero, in integers of 1/10^4.
    const Extended scaled = std::fabs(widened) * 10000;  // exact: at most 40 + 14 bits
    Extended rounded = std::floor(scaled);
    if (scaled - rounded >= 0.5L) rounded += 1;
    char expected[64];
    const long long whole = static_cast<long long>(rounded);
    std::snprintf(expected, sizeof expected, "%s%lld.%04lld",
                  widened < 0 && (rounded != 0 || std::fabs(widened) >= 0.00001L) ? "-" : "",
                  whole / 10000, whole % 10000);
    ASSERT_EQ(Show(widened), expected) << static_cast<double>(widened);
  }
}

}  // namespace
}  // namespace velmor
