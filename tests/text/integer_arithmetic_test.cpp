/*
 * Checks arithmetic done on integer significands and exponents against the floating-point
 * operators and std::rint. Operands are mostly built by Make, unpacked, then multiplied, divided,
 * rounded or scaled by a power of ten; packed results are compared bit for bit as the hex text of
 * Describe. Pack and the scaling may answer with nothing, so some tests pin down where an answer
 * must or must not come.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/fpu.h"
#include "text/integer_arithmetic.h"
#include "text/power_scaling.h"

namespace velmor {
namespace {

using integer_arithmetic::Unpacked;

// A positive normal Extended with the given significand and a random moderate exponent.
Extended Make(std::uint64_t significand, int exponent) {
  // The forced top bit normalizes any significand, even 0, so the value lies from 2^exponent up to
  // but not including 2^(exponent + 1).
  return FromBits({significand | (std::uint64_t{1} << 63), static_cast<std::uint16_t>(exponent + kExtendedBias)});
}

std::string Describe(Extended x) {
  const ExtendedBits bits = BitsOf(x);
  char text[40];
  std::snprintf(text, sizeof text, "%04x%016llx", bits.signExponent, static_cast<unsigned long long>(bits.significand));
  return text;
}

// Significands that make ties and near-ties likely: few low bits, or runs of ones.
std::uint64_t Significand(std::mt19937_64& random) {
  switch (random() % 4) {
    case 0: return random() << (random() % 64);
    case 1: return ~std::uint64_t{0} << (random() % 64);
    case 2: return (random() % 100000) << (random() % 48);
    default: return random();
  }
}

TEST(IntegerArithmetic, MultiplyAndDivideMatchTheX87BitForBit) {
  fpu::InitFloatingPoint();
  std::mt19937_64 random(77);
  for (int i = 0; i < 2000000; ++i) {
    // With exponents from -100 to 99, products and quotients stay between 2^-200 and 2^200, far
    // from the limits of Pack, whose result is dereferenced below without a test.
    const Extended a = Make(Significand(random), static_cast<int>(random() % 200) - 100);
    const Extended b = Make(Significand(random), static_cast<int>(random() % 200) - 100);
    const auto product = integer_arithmetic::Pack(
        integer_arithmetic::Multiply(integer_arithmetic::Unpack(a), integer_arithmetic::Unpack(b)), false);
    const auto quotient = integer_arithmetic::Pack(
        integer_arithmetic::Divide(integer_arithmetic::Unpack(a), integer_arithmetic::Unpack(b)), false);
    ASSERT_EQ(Describe(*product), Describe(a * b)) << Describe(a) << " * " << Describe(b);
    ASSERT_EQ(Describe(*quotient), Describe(a / b)) << Describe(a) << " / " << Describe(b);
  }
}

TEST(IntegerArithmetic, RoundToIntegerMatchesRint) {
  std::mt19937_64 random(78);
  for (int i = 0; i < 1000000; ++i) {
    const Extended x = Make(Significand(random), static_cast<int>(random() % 68) - 4);  // below 2^64
    ASSERT_EQ(integer_arithmetic::RoundToInteger(integer_arithmetic::Unpack(x)),
              static_cast<std::uint64_t>(std::rint(x)))
        << Describe(x);
  }
  // Ties go to the even neighbour: 0.5 to 0, 1.5 and 2.5 to 2. 2^-70 unpacks to 2^63 * 2^-133, a
  // shift wider than the word, and the last value is 2^64 - 1.
  for (Extended x : {0.5L, 1.5L, 2.5L, 0.75L, 0.25L, 0x1p-70L, 18446744073709551615.0L})
    EXPECT_EQ(integer_arithmetic::RoundToInteger(integer_arithmetic::Unpack(x)), static_cast<std::uint64_t>(std::rint(x)));
}

TEST(IntegerArithmetic, OutsideTheSafeRangeNothingIsPacked) {
  EXPECT_FALSE(integer_arithmetic::Pack({std::uint64_t{1} << 63, 0x7FFF - kExtendedBias - 63}, false));
  // This is exponent field 1, still a normal number, yet Pack must refuse it; the highest finite
  // field, 0x7FFE, is accepted.
  EXPECT_FALSE(integer_arithmetic::Pack({std::uint64_t{1} << 63, 1 - kExtendedBias - 63}, false));
  EXPECT_TRUE(integer_arithmetic::Pack({std::uint64_t{1} << 63, 0x7FFE - kExtendedBias - 63}, false));
}

TEST(IntegerArithmetic, PowerTablesAgreeInBothForms) {
  const struct {
    const Extended* extended;
    const Unpacked* unpacked;
    int count;
  } tables[] = {{kPowersOfTenSmall, kPowersOfTenSmallUnpacked, 32},
                {kPowersOfTen32, kPowersOfTen32Unpacked, 16},
                {kPowersOfTen512, kPowersOfTen512Unpacked, 10}};
  for (const auto& t : tables) {
    for (int i = 0; i < t.count; ++i) {
      const Unpacked u = integer_arithmetic::Unpack(t.extended[i]);
      EXPECT_EQ(u.significand, t.unpacked[i].significand) << i;
      EXPECT_EQ(u.exponent, t.unpacked[i].exponent) << i;
    }
  }
}

TEST(IntegerArithmetic, ScalingMatchesTheX87ChainWhereverItAnswers) {
  fpu::InitFloatingPoint();
  std::mt19937_64 random(79);
  int answered = 0;
  for (int i = 0; i < 300000; ++i) {
    const Extended m = Make(Significand(random), static_cast<int>(random() % 130) - 65);
    // From -5119 to 5119, the furthest the three tables reach together: 31 + 15 * 32 + 9 * 512 =
    // 5119.
    const auto n = static_cast<std::int32_t>(random() % 10239) - 5119;
    const auto scaled = ScaleByPowerOfTenInIntegers(integer_arithmetic::Unpack(m), n);
    if (!scaled) continue;
    ++answered;
    ASSERT_EQ(Describe(*integer_arithmetic::Pack(*scaled, false)), Describe(ScaleByPowerOfTen(m, n)))
        << Describe(m) << " n=" << n;
  }
  EXPECT_GT(answered, 250000);  // the range where it gives way to the x87 is narrow
}

// Showing a number scales it to 18 digits, 10^(18 - N) with N estimated from the binary
// exponent; for every exponent of a normal Extended that stays inside the safe range.
TEST(IntegerArithmetic, ScalingToEighteenDigitsAnswersForEveryExponent) {
  for (int field = 1; field <= 0x7FFE; ++field) {
    const int binaryExponent = field - kExtendedBias;
    // 19728 / 65536 is close to log10(2), so this estimates the digits before the point: exponent
    // 59 gives 17 + 1 = 18 and a scale of 10^0. It can be one too low: 15.9 has exponent 3 and
    // estimate 1, and becomes 1.59 * 10^18 with 19 digits, hence the bound of 10^19 below.
    const int estimate = ((binaryExponent * 19728) >> 16) + 1;
    for (std::uint64_t significand : {std::uint64_t{1} << 63, ~std::uint64_t{0}}) {
      const auto scaled = ScaleByPowerOfTenInIntegers({significand, binaryExponent - 63}, 18 - estimate);
      ASSERT_TRUE(scaled.has_value()) << "exponent field " << field;
      EXPECT_LT(integer_arithmetic::RoundToInteger(*scaled), 10000000000000000000u) << field;
    }
  }
}

}  // namespace
}  // namespace velmor
