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
