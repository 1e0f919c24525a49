// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Worked examples of Extended, on every processor (the x87 comparison runs on x86-64 only).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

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

enum class Op { Add, Subtract, Multiply, Divide, SquareRoot };

// One operation on a fresh status: the ten bytes and the flags it leaves.
struct Case {
  const char* what;
  Op op;
  Extended a, b;
  Extended expected;
  std::uint8_t expectedFlags;
};

void Check(const Case& c) {
  ExtendedStatus status;
  Extended result;
  switch (c.op) {
    case Op::Add: result = Add(c.a, c.b, status); break;
    case Op::Subtract: result = Subtract(c.a, c.b, status); break;
    case Op::Multiply: result = Multiply(c.a, c.b, status); break;
    case Op::Divide: result = Divide(c.a, c.b, status); break;
    case Op::SquareRoot: result = SquareRoot(c.a, status); break;
  }
  EXPECT_EQ(result.bits(), c.expected.bits()) << c.what;
  EXPECT_EQ(status.flags, c.expectedFlags) << c.what;
}

TEST(Extended, RoundsOnceToNearestEven) {
  const Case cases[] = {
      {"1/3", Op::Divide, kOne, kThree, Bits(0x3FFD, 0xAAAAAAAAAAAAAAAB), kInexact},
      {"2/3", Op::Divide, kTwo, kThree, Bits(0x3FFE, 0xAAAAAAAAAAAAAAAB), kInexact},
      // 1 + 2^-64 is exactly half a unit above 1: to even, that is down to 1.
      {"1 + 2^-64", Op::Add, kOne, Bits(0x3FBF, 0x8000000000000000), kOne, kInexact},
      // (1 + 2^-63) + 2^-64 is half a unit above an odd significand: up.
      {"1 + 2^-63 + 2^-64", Op::Add, Bits(0x3FFF, 0x8000000000000001), Bits(0x3FBF, 0x8000000000000000),
       Bits(0x3FFF, 0x8000000000000002), kInexact},
      {"sqrt 2", Op::SquareRoot, kTwo, {}, Bits(0x3FFF, 0xB504F333F9DE6484), kInexact},
      {"3 * 3", Op::Multiply, kThree, kThree, Bits(0x4002, 0x9000000000000000), 0},
      {"3 - 3 is +0", Op::Subtract, kThree, kThree, Bits(0x0000, 0), 0},
      // 1 - (2^-63 - 2^-127): the borrow runs through all 64 bits, the rest rounds away.
      {"long borrow", Op::Subtract, kOne, Bits(0x3FBF, 0xFFFFFFFFFFFFFFFF), Bits(0x3FFE, 0xFFFFFFFFFFFFFFFE), kInexact},
  };
  for (const Case& c : cases) Check(c);
}

TEST(Extended, RangeEdges) {
  const Case cases[] = {
      {"largest + largest", Op::Add, kLargest, kLargest, kInfinity, kOverflow | kInexact},
      // A tie at the top of the range: to the even significand, not up.
      {"(2^64 - 2) * 2^16320 + 2^16319", Op::Add, Bits(0x7FFE, 0xFFFFFFFFFFFFFFFE), Bits(0x7FBE, 0x8000000000000000),
       Bits(0x7FFE, 0xFFFFFFFFFFFFFFFE), kInexact},
      // The largest number and half its last unit: a tie whose even neighbour is 2^16384.
      {"largest + 2^16319", Op::Add, kLargest, Bits(0x7FBE, 0x8000000000000000), kInfinity, kOverflow | kInexact},
      // Half the smallest subnormal is a tie between 0 and it: to even, 0, tiny and inexact.
      {"2^-16445 / 2", Op::Divide, kSmallestSubnormal, kTwo, Bits(0x0000, 0), kDenormalOperand | kUnderflow | kInexact},
      // An exact subnormal result raises no underflow.
      {"2^-16382 / 2", Op::Divide, kSmallestNormal, kTwo, Bits(0x0000, 0x4000000000000000), 0},
      // Just below 2^-16382, rounding up to it at full precision: inexact, but not tiny.
      {"(1 + 2^-33)(1 - 2^-33) * 2^-16382", Op::Multiply, Bits(0x0001, 0x8000000040000000),
       Bits(0x3FFE, 0xFFFFFFFF80000000), kSmallestNormal, kInexact},
      // (1 - 2^-64) * 2^-16382 has 64 bits: tiny, and a tie on the subnormal grid, to even.
      {"(1 + 2^-32)(1 - 2^-32) * 2^-16382", Op::Multiply, Bits(0x0001, 0x8000000080000000),
       Bits(0x3FFE, 0xFFFFFFFF00000000), kSmallestNormal, kUnderflow | kInexact},
      // A pseudo-denormal is the number it spells: 2^-16382 + 2^-16382 = 2^-16381.
      {"pseudo-denormal sum", Op::Add, Bits(0x0000, 0x8000000000000000), Bits(0x0000, 0x8000000000000000),
       Bits(0x0002, 0x8000000000000000), kDenormalOperand},
  };
  for (const Case& c : cases) Check(c);
}

TEST(Extended, InvalidOperationsAndNaNs) {
  const Extended quietNaN = Bits(0x7FFF, 0xC000000000000123);
  const Extended signallingNaN = Bits(0x7FFF, 0x8000000000000456);
  const Extended unnormal = Bits(0x3FFF, 0x4000000000000000);
  const Case cases[] = {
      {"inf - inf", Op::Subtract, kInfinity, kInfinity, kDefaultNaN, kInvalid},
      {"inf * 0", Op::Multiply, kInfinity, Extended(), kDefaultNaN, kInvalid},
      {"0 / 0", Op::Divide, Extended(), Extended(), kDefaultNaN, kInvalid},
      {"1 / -0", Op::Divide, kOne, Negate(Extended()), Negate(kInfinity), kZeroDivide},
      {"sqrt -1", Op::SquareRoot, Negate(kOne), {}, kDefaultNaN, kInvalid},
      {"sqrt -0", Op::SquareRoot, Negate(Extended()), {}, Negate(Extended()), 0},
      {"1 + qNaN", Op::Add, kOne, quietNaN, quietNaN, 0},
      {"1 + sNaN", Op::Add, kOne, signallingNaN, Bits(0x7FFF, 0xC000000000000456), kInvalid},
      {"sNaN + qNaN: the quiet one", Op::Add, signallingNaN, quietNaN, quietNaN, kInvalid},
      {"unnormal * 1", Op::Multiply, unnormal, kOne, kDefaultNaN, kInvalid},
  };
  for (const Case& c : cases) Check(c);
}

// The sign of every zero result, as the hardware gives it when rounding to nearest: a sum of
// opposites and a difference of equals are +0, a sum of two -0 is -0, a product or quotient
// has the operands' sign even when it is zero, and so has a result too tiny to be anything
// but zero. Written out here so that every processor checks them, not only the x87 one.
TEST(Extended, SignedZeros) {
  const Extended zero, minusZero = Negate(Extended()), five = Bits(0x4001, 0xA000000000000000);
  const Case cases[] = {
      {"0 + -0", Op::Add, zero, minusZero, zero, 0},
      {"-0 + 0", Op::Add, minusZero, zero, zero, 0},
      {"-0 + -0", Op::Add, minusZero, minusZero, minusZero, 0},
      {"1 + -1", Op::Add, kOne, Negate(kOne), zero, 0},
      {"-1 + 1", Op::Add, Negate(kOne), kOne, zero, 0},
      {"-1 - -1", Op::Subtract, Negate(kOne), Negate(kOne), zero, 0},
      {"-0 - 0", Op::Subtract, minusZero, zero, minusZero, 0},
      {"-0 - -0", Op::Subtract, minusZero, minusZero, zero, 0},
      {"0 - 0", Op::Subtract, zero, zero, zero, 0},
      {"-0 + 5", Op::Add, minusZero, five, five, 0},
      {"-0 * 5", Op::Multiply, minusZero, five, minusZero, 0},
      {"0 * -5", Op::Multiply, zero, Negate(five), minusZero, 0},
      {"-0 * -5", Op::Multiply, minusZero, Negate(five), zero, 0},
      {"-0 / 5", Op::Divide, minusZero, five, minusZero, 0},
      {"0 / -5", Op::Divide, zero, Negate(five), minusZero, 0},
      {"-5 / inf", Op::Divide, Negate(five), kInfinity, minusZero, 0},
      {"-2^-16445 / 2: a tie, to the even zero", Op::Divide, Negate(kSmallestSubnormal), kTwo, minusZero,
       kDenormalOperand | kUnderflow | kInexact},
      {"-2^-16445 * 2^-1000", Op::Multiply, Negate(kSmallestSubnormal), Bits(0x3C17, 0x8000000000000000), minusZero,
       kDenormalOperand | kUnderflow | kInexact},
      {"-smallest normal * smallest normal", Op::Multiply, Negate(kSmallestNormal), kSmallestNormal, minusZero,
       kUnderflow | kInexact},
  };
  for (const Case& c : cases) Check(c);

  ExtendedStatus status;
  EXPECT_EQ(RoundToIntegral(minusZero, status).bits(), minusZero.bits());
  EXPECT_EQ(status.flags, 0);
  EXPECT_EQ(RoundToIntegral(Bits(0xBFFD, 0x8000000000000000), status).bits(), minusZero.bits());  // -0.25
  EXPECT_EQ(RoundToIntegral(Bits(0xBFFE, 0x8000000000000000), status).bits(), minusZero.bits());  // -0.5: to even
  EXPECT_EQ(RoundToIntegral(Bits(0xBFFE, 0x8000000000000001), status).bits(), Negate(kOne).bits());
  EXPECT_EQ(status.flags, kInexact);
}

// The flags are sticky: an operation adds its own to those already set and clears none, an
// exact one adds nothing. Started from every single flag and from all of them.
TEST(Extended, FlagsAreAddedToThoseAlreadySet) {
  const struct {
    const char* what;
    Op op;
    Extended a, b;
    std::uint8_t raised;
  } operations[] = {
      {"1 + 1 (exact)", Op::Add, kOne, kOne, 0},
      {"1 / 3", Op::Divide, kOne, kThree, kInexact},
      {"largest * 2", Op::Multiply, kLargest, kTwo, kOverflow | kInexact},
      {"1 / 0", Op::Divide, kOne, Extended(), kZeroDivide},
      {"inf - inf", Op::Subtract, kInfinity, kInfinity, kInvalid},
      {"2^-16445 + 0", Op::Add, kSmallestSubnormal, Extended(), kDenormalOperand},
      {"smallest normal / 3", Op::Divide, kSmallestNormal, kThree, kUnderflow | kInexact},
  };
  for (std::uint8_t initial : {kInvalid, kDenormalOperand, kZeroDivide, kOverflow, kUnderflow, kInexact, kAll}) {
    for (const auto& o : operations) {
      ExtendedStatus status{initial};
      switch (o.op) {
        case Op::Add: Add(o.a, o.b, status); break;
        case Op::Subtract: Subtract(o.a, o.b, status); break;
        case Op::Multiply: Multiply(o.a, o.b, status); break;
        case Op::Divide: Divide(o.a, o.b, status); break;
        case Op::SquareRoot: SquareRoot(o.a, status); break;
      }
      EXPECT_EQ(status.flags, initial | o.raised) << o.what << " from flags " << int(initial);
    }
  }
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
  // The whole unsigned range, up to its top: 2^63 and 2^64 - 1 come back; 2^64 does not fit.
  for (std::uint64_t n : {std::uint64_t{1}, std::uint64_t{1} << 62, std::uint64_t{1} << 63,
                          (std::uint64_t{1} << 63) + 1, ~std::uint64_t{0}})
    EXPECT_EQ(IntegralToUnsigned(FromUnsigned(n)), n) << n;
  EXPECT_EQ(IntegralToUnsigned(Bits(0x403F, 0x8000000000000000)), 0u);  // 2^64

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

// The sum of one sign against the general addition, bit for bit and flag for flag: equal
// exponents, exponents 63 and 64 apart (the last pair the quick way takes, the first it
// leaves), significands of all ones that carry into the next binade, the top of the range
// where that carry overflows, and denormals, zeros, infinities and NaNs that it leaves to
// the general way.
TEST(Extended, AddOfOneSignAddsAsAddDoes) {
  std::mt19937_64 random(1102);
  const std::uint64_t ones = ~std::uint64_t{0}, top = std::uint64_t{1} << 63;
  std::vector<std::uint64_t> significands = {top, top + 1, ones, ones - 1, top | (ones >> 40), ones << 24};
  for (int i = 0; i < 40; ++i) significands.push_back(random() | top);
  std::vector<int> exponents = {1, 2, 3, 0x3FFE, 0x3FFF, 0x4000, 0x7FFC, 0x7FFD, 0x7FFE};
  for (int i = 0; i < 10; ++i) exponents.push_back(1 + static_cast<int>(random() % 0x7FFD));
  std::vector<ExtendedBits> operands;
  for (int e : exponents)
    for (std::uint64_t m : significands) operands.push_back({m, static_cast<std::uint16_t>(e)});
  std::vector<std::pair<ExtendedBits, ExtendedBits>> pairs;
  for (const ExtendedBits& a : operands) {
    for (int distance : {0, 1, 2, 31, 62, 63, 64, 65, 200}) {
      const int e = a.biasedExponent() - distance;
      if (e < 1) continue;
      for (int i = 0; i < 4; ++i)
        pairs.push_back({a, ExtendedBits{significands[random() % significands.size()], static_cast<std::uint16_t>(e)}});
    }
  }
  for (const ExtendedBits& special : {ExtendedBits{0, 0}, ExtendedBits{1, 0}, ExtendedBits{ones >> 1, 0},
                                      ExtendedBits{top, 0x7FFF}, ExtendedBits{ones, 0x7FFF}, ExtendedBits{top >> 1, 0x3FFF}})
    for (const ExtendedBits& a : operands) pairs.push_back({a, special});
  int failures = 0;
  for (auto [a, b] : pairs) {
    for (bool negative : {false, true}) {
      for (bool swapped : {false, true}) {
        ExtendedBits x = swapped ? b : a, y = swapped ? a : b;
        if (negative) {
          x.signExponent |= 0x8000;
          y.signExponent |= 0x8000;
        }
        ExtendedStatus quick{kDenormalOperand}, general{kDenormalOperand};
        const Extended got = AddOfOneSign(Extended(x), Extended(y), quick);
        const Extended want = Add(Extended(x), Extended(y), general);
        if ((got.bits() != want.bits() || quick.flags != general.flags) && ++failures <= 10)
          ADD_FAILURE() << std::hex << x.signExponent << ':' << x.significand << " + " << y.signExponent << ':'
                        << y.significand;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace velmor
