// Worked examples of Extended, on every processor (the x87 comparison runs on x86-64 only).
#include <gtest/gtest.h>

#include <cstdint>

#include "core/exceptions.h"
#include "core/extended.h"

namespace velmor {
namespace {

using namespace extended_flags;

constexpr Extended Bits(std::uint16_t signExponent, std::uint64_t significand) {
  return Extended(ExtendedBits{significand, signExponent});
}

constexpr Extended kOne = Bits(0x3FFF, 0x8000000000000000);
constexpr Extended kTwo = Bits(0x4000, 0x8000000000000000);
constexpr Extended kThree = Bits(0x4000, 0xC000000000000000);
constexpr Extended kInfinity = Bits(0x7FFF, 0x8000000000000000);
constexpr Extended kDefaultNaN = Bits(0xFFFF, 0xC000000000000000);
constexpr Extended kLargest = Bits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
constexpr Extended kSmallestNormal = Bits(0x0001, 0x8000000000000000);
constexpr Extended kSmallestSubnormal = Bits(0x0000, 0x0000000000000001);

struct Case {
  const char* what;
  Extended result;
  std::uint8_t flags;
  Extended expected;
  std::uint8_t expectedFlags;
};

void Check(const Case& c) {
  EXPECT_EQ(c.result.bits(), c.expected.bits()) << c.what;
  EXPECT_EQ(c.flags, c.expectedFlags) << c.what;
}

// Runs an operation on a fresh status and hands back both.
template <typename Op>
std::pair<Extended, std::uint8_t> Run(Op op) {
  ExtendedStatus status;
  const Extended result = op(status);
  return {result, status.flags};
}

TEST(Extended, RoundsOnceToNearestEven) {
  const auto [third, thirdFlags] = Run([](auto& s) { return Divide(kOne, kThree, s); });
  Check({"1/3", third, thirdFlags, Bits(0x3FFD, 0xAAAAAAAAAAAAAAAB), kInexact});
  const auto [twoThirds, f2] = Run([](auto& s) { return Divide(kTwo, kThree, s); });
  Check({"2/3", twoThirds, f2, Bits(0x3FFE, 0xAAAAAAAAAAAAAAAB), kInexact});
  // 1 + 2^-64 is exactly half a unit above 1: to even, that is down to 1.
  const auto [tieDown, f3] = Run([](auto& s) { return Add(kOne, Bits(0x3FBF, 0x8000000000000000), s); });
  Check({"1 + 2^-64", tieDown, f3, kOne, kInexact});
  // (1 + 2^-63) + 2^-64 is half a unit above an odd significand: up.
  const auto [tieUp, f4] = Run([](auto& s) { return Add(Bits(0x3FFF, 0x8000000000000001), Bits(0x3FBF, 0x8000000000000000), s); });
  Check({"1 + 2^-63 + 2^-64", tieUp, f4, Bits(0x3FFF, 0x8000000000000002), kInexact});
  const auto [root2, f5] = Run([](auto& s) { return SquareRoot(kTwo, s); });
  Check({"sqrt 2", root2, f5, Bits(0x3FFF, 0xB504F333F9DE6484), kInexact});
  const auto [nine, f6] = Run([](auto& s) { return Multiply(kThree, kThree, s); });
  Check({"3 * 3", nine, f6, Bits(0x4002, 0x9000000000000000), 0});
  const auto [exactZero, f7] = Run([](auto& s) { return Subtract(kThree, kThree, s); });
  Check({"3 - 3 is +0", exactZero, f7, Bits(0x0000, 0), 0});
}

TEST(Extended, RangeEdges) {
  const auto [overflow, f1] = Run([](auto& s) { return Add(kLargest, kLargest, s); });
  Check({"largest + largest", overflow, f1, kInfinity, kOverflow | kInexact});
  // Half the smallest subnormal is a tie between 0 and it: to even, 0, tiny and inexact.
  const auto [halfTiny, f2] = Run([](auto& s) { return Divide(kSmallestSubnormal, kTwo, s); });
  Check({"2^-16445 / 2", halfTiny, f2, Bits(0x0000, 0), kDenormalOperand | kUnderflow | kInexact});
  // An exact subnormal result raises no underflow.
  const auto [subnormal, f3] = Run([](auto& s) { return Divide(kSmallestNormal, kTwo, s); });
  Check({"2^-16382 / 2", subnormal, f3, Bits(0x0000, 0x4000000000000000), 0});
  // A pseudo-denormal is the number it spells: 2^-16382 + 2^-16382 = 2^-16381.
  const auto [pseudo, f4] = Run([](auto& s) { return Add(Bits(0x0000, 0x8000000000000000), Bits(0x0000, 0x8000000000000000), s); });
  Check({"pseudo-denormal sum", pseudo, f4, Bits(0x0002, 0x8000000000000000), kDenormalOperand});
}

TEST(Extended, InvalidOperationsAndNaNs) {
  const Extended quietNaN = Bits(0x7FFF, 0xC000000000000123);
  const Extended signallingNaN = Bits(0x7FFF, 0x8000000000000456);
  const Extended unnormal = Bits(0x3FFF, 0x4000000000000000);
  const Case cases[] = {
      [] { ExtendedStatus s; const Extended r = Subtract(kInfinity, kInfinity, s); return Case{"inf - inf", r, s.flags, kDefaultNaN, kInvalid}; }(),
      [] { ExtendedStatus s; const Extended r = Multiply(kInfinity, Extended(), s); return Case{"inf * 0", r, s.flags, kDefaultNaN, kInvalid}; }(),
      [] { ExtendedStatus s; const Extended r = Divide(Extended(), Extended(), s); return Case{"0 / 0", r, s.flags, kDefaultNaN, kInvalid}; }(),
      [] { ExtendedStatus s; const Extended r = Divide(kOne, Negate(Extended()), s); return Case{"1 / -0", r, s.flags, Negate(kInfinity), kZeroDivide}; }(),
      [] { ExtendedStatus s; const Extended r = SquareRoot(Negate(kOne), s); return Case{"sqrt -1", r, s.flags, kDefaultNaN, kInvalid}; }(),
      [&] { ExtendedStatus s; const Extended r = Add(kOne, quietNaN, s); return Case{"1 + qNaN", r, s.flags, quietNaN, 0}; }(),
      [&] { ExtendedStatus s; const Extended r = Add(kOne, signallingNaN, s); return Case{"1 + sNaN", r, s.flags, Bits(0x7FFF, 0xC000000000000456), kInvalid}; }(),
      [&] { ExtendedStatus s; const Extended r = Multiply(unnormal, kOne, s); return Case{"unnormal * 1", r, s.flags, kDefaultNaN, kInvalid}; }(),
  };
  for (const Case& c : cases) Check(c);
}

TEST(Extended, CompareAndIntegers) {
  ExtendedStatus status;
  EXPECT_EQ(Compare(Extended(), Negate(Extended()), status), std::partial_ordering::equivalent);
  EXPECT_EQ(Compare(Negate(kOne), kSmallestSubnormal, status), std::partial_ordering::less);
  EXPECT_EQ(status.flags, kDenormalOperand);
  EXPECT_EQ(Compare(kDefaultNaN, kOne, status), std::partial_ordering::unordered);
  EXPECT_EQ(status.flags, kDenormalOperand | kInvalid);

  EXPECT_EQ(FromInteger(-3).bits(), Negate(kThree).bits());
  EXPECT_EQ(FromInteger(INT64_MIN).bits(), (ExtendedBits{0x8000000000000000, 0xC03E}));
  EXPECT_EQ(FromUnsigned(~std::uint64_t{0}).bits(), (ExtendedBits{~std::uint64_t{0}, 0x403E}));

  status.Clear();
  const Extended twoAndAHalf = Bits(0x4000, 0xA000000000000000);
  EXPECT_EQ(RoundToIntegral(twoAndAHalf, status).bits(), kTwo.bits());  // tie to even
  EXPECT_EQ(IntegralToUnsigned(RoundToIntegral(Bits(0x4000, 0xE000000000000000), status)), 4u);  // 3.5
  EXPECT_EQ(status.flags, kInexact);
}

TEST(Extended, FailureFlagsRaiseInTheirOrder) {
  EXPECT_NO_THROW(RaiseOnFailureFlags({kInexact | kUnderflow | kDenormalOperand}));
  EXPECT_THROW(RaiseOnFailureFlags({kOverflow | kInexact}), EOverflow);
  EXPECT_THROW(RaiseOnFailureFlags({kZeroDivide | kOverflow}), EZeroDivide);
  EXPECT_THROW(RaiseOnFailureFlags({kInvalid | kZeroDivide}), EInvalidOp);
}

}  // namespace
}  // namespace velmor
