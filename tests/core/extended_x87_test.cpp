// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Extended against the x87: every operation, all ten bytes of the result and the six sticky
// flags, on operands drawn to hit the edges (ties and near-ties, cancellation, subnormal
// results, the largest finite value, zeros of both signs, infinities, NaNs, unnormals,
// pseudo-denormals and the other odd integer-bit patterns). Each pair starts from a status
// with random flags already set, the x87's status word from the same: an operation must add
// exactly the x87's flags and clear none.
//
// Pairs per operation: VELMOR_X87_PAIRS in the environment, else the build's default
// (10 million; fewer in the sanitizer build); runs of the solver's chain:
// VELMOR_X87_SOLVER_RUNS, else 1 million. A disagreement prints the operands, the seed and
// the pair's number; VELMOR_X87_SEED and VELMOR_X87_FIRST replay from there.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/exceptions.h"
#include "core/extended.h"
#include "core/real6.h"
#include "support/x87.h"

#ifndef VELMOR_X87_PAIRS_PER_OPERATION
#define VELMOR_X87_PAIRS_PER_OPERATION 10000000
#endif
#ifndef VELMOR_X87_SOLVER_RUNS
#define VELMOR_X87_SOLVER_RUNS 1000000
#endif

namespace velmor {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr int kMaxExponent = kExtendedMaxBiasedExponent;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text ? std::strtoull(text, nullptr, 10) : fallback;
}

// splitmix64: every pair has its own generator state, derived from seed and number.
class Random {
 public:
  explicit Random(std::uint64_t state) : state_(state) {}
  std::uint64_t Next() {
    std::uint64_t x = (state_ += 0x9E3779B97F4A7C15u);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Percent(int chance) { return Below(100) < chance; }

 private:
  std::uint64_t state_;
};

// Significands whose bits come in runs, few bits, or many ones: the shapes that make exact
// halves, carries and long borrows.
std::uint64_t Significand(Random& r) {
  switch (r.Below(6)) {
    case 0:
    case 1: return r.Next();
    case 2: {  // runs of ones and zeros
      std::uint64_t bits = 0;
      int position = 64;
      bool one = r.Percent(50);
      while (position > 0) {
        const int run = std::min(position, r.Between(1, 20));
        position -= run;
        if (one) bits |= ((run == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << run) - 1) << position);
        one = !one;
      }
      return bits;
    }
    case 3: {  // one to three bits
      std::uint64_t bits = 0;
      for (int i = r.Between(1, 3); i > 0; --i) bits |= std::uint64_t{1} << r.Below(64);
      return bits;
    }
    case 4: return ~(std::uint64_t{1} << r.Below(64)) & ~(r.Percent(50) ? std::uint64_t{1} << r.Below(64) : 0);
    default: return r.Next() >> r.Below(64) << r.Below(64);  // zeros at either end
  }
}

int Exponent(Random& r) {
  switch (r.Below(5)) {
    case 0: return r.Between(0, kMaxExponent - 1);
    case 1: return r.Between(0, 70);                                // subnormal results
    case 2: return r.Between(kMaxExponent - 70, kMaxExponent - 1);  // overflow
    default: return r.Between(kExtendedBias - 80, kExtendedBias + 80);
  }
}

ExtendedBits Pattern(std::uint64_t significand, int exponent, bool negative) {
  return {significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent)};
}

// An operand of any kind; about one in ten is special.
ExtendedBits AnyOperand(Random& r) {
  const bool negative = r.Percent(50);
  if (r.Percent(90)) return Pattern(Significand(r) | kIntegerBit, Exponent(r), negative);
  switch (r.Below(12)) {
    case 0: return Pattern(0, 0, negative);                                       // zero
    case 1: return Pattern(kIntegerBit, kMaxExponent, negative);                  // infinity
    case 2: return Pattern(kIntegerBit | (3ull << 62) | (r.Next() >> r.Between(2, 63)), kMaxExponent, negative);  // quiet NaN
    case 3: return Pattern(kIntegerBit | std::max<std::uint64_t>(1, r.Next() >> r.Between(2, 63)), kMaxExponent, negative);  // signalling NaN
    case 4: return Pattern(0xC000000000000000, kMaxExponent, true);               // default NaN
    case 5: return Pattern(~std::uint64_t{0}, kMaxExponent - 1, negative);        // largest finite
    case 6: return Pattern(kIntegerBit, r.Between(1, 2), negative);               // smallest normals
    case 7: return Pattern(Significand(r) & ~kIntegerBit, 0, negative);           // denormal (or zero)
    case 8: return Pattern(Significand(r) | kIntegerBit, 0, negative);            // pseudo-denormal
    case 9: return Pattern(Significand(r) & ~kIntegerBit, Exponent(r), negative); // unnormal
    case 10: return Pattern(Significand(r) & ~kIntegerBit, kMaxExponent, negative);  // pseudo-inf/NaN
    default: return Pattern(std::uint64_t{1} << r.Below(64), r.Percent(50) ? 0 : kMaxExponent - 1, negative);
  }
}

enum class Operation { Add, Subtract, Multiply, Divide };

// A second operand, often tied to the first so that the result lands on an edge.
ExtendedBits Partner(Operation op, const ExtendedBits& a, Random& r) {
  if (r.Percent(35)) return AnyOperand(r);
  if (r.Percent(4)) {  // the same pattern, or its negation: x - x, x + -x, two equal NaNs
    ExtendedBits same = a;
    if (r.Percent(50)) same.signExponent ^= 0x8000;
    return same;
  }
  const bool negative = r.Percent(50);
  const int ea = a.biasedExponent();
  std::uint64_t significand = Significand(r) | kIntegerBit;
  int exponent = ea;
  switch (op) {
    case Operation::Add:
    case Operation::Subtract:
      // Close exponents: carries, cancellation, ties a few dozen bits down.
      exponent = ea - r.Between(-3, 70);
      if (r.Percent(30)) significand = a.significand + static_cast<std::uint64_t>(r.Between(-3, 3));
      if (r.Percent(20)) significand = a.significand ^ (std::uint64_t{1} << r.Below(64));
      break;
    case Operation::Multiply: {
      // The product's exponent near the bottom, the top or the middle of the range.
      const int target = r.Percent(40) ? r.Between(-70, 70) : r.Percent(50) ? r.Between(kMaxExponent - 70, kMaxExponent + 3) : r.Between(kExtendedBias - 5, kExtendedBias + 5);
      exponent = target - ea + kExtendedBias;
      // A product just below a power of two, where rounding may carry into the next binade
      // (at the bottom of the range this decides whether a result counts as tiny).
      if (r.Percent(20) && a.significand >> 63) {
        const unsigned __int128 top = static_cast<unsigned __int128>(1) << 127;
        significand = static_cast<std::uint64_t>((top - 1) / a.significand) + static_cast<std::uint64_t>(r.Between(0, 1));
        if (!(significand >> 63)) significand = kIntegerBit | r.Next();
      }
      break;
    }
    case Operation::Divide: {
      const int target = r.Percent(40) ? r.Between(-70, 70) : r.Percent(50) ? r.Between(kMaxExponent - 70, kMaxExponent + 3) : r.Between(kExtendedBias - 5, kExtendedBias + 5);
      exponent = ea - target + kExtendedBias;
      // Near an exact quotient: a divisor that divides the significand (nearly) evenly.
      if (r.Percent(25)) significand = kIntegerBit | (a.significand >> r.Between(1, 8) << r.Between(0, 3));
      break;
    }
  }
  if (exponent < 0 || exponent >= kMaxExponent) return AnyOperand(r);
  if (exponent == 0) significand &= r.Percent(50) ? ~kIntegerBit : ~std::uint64_t{0};
  if (r.Percent(3)) significand &= ~kIntegerBit;  // unnormal, or a denormal at exponent 0
  return Pattern(significand, exponent, negative);
}

// An operand for the square root: often an exact square or a near-halfway one.
ExtendedBits RootOperand(Random& r) {
  if (r.Percent(50)) return AnyOperand(r);
  const std::uint64_t root = Significand(r) | kIntegerBit;
  unsigned __int128 square = static_cast<unsigned __int128>(root) * root;
  if (r.Percent(50)) square += root;  // (root + 1/2)^2 - 1/4: just below a half
  square += static_cast<unsigned __int128>(static_cast<__int128>(r.Between(-2, 2)));
  const int shift = (square >> 127) ? 64 : 63;
  const auto significand = static_cast<std::uint64_t>(square >> shift);
  return Pattern(significand | kIntegerBit, Exponent(r), r.Percent(5));
}

std::string Hex(const ExtendedBits& bits) {
  char text[24];
  std::snprintf(text, sizeof text, "%04x%016" PRIx64, bits.signExponent, bits.significand);
  return text;
}

std::string HexFlags(std::uint8_t flags) {
  char text[8];
  std::snprintf(text, sizeof text, "%02x", flags);
  return text;
}

std::string Describe(const x87::Result& result) { return Hex(result.bits) + " flags " + HexFlags(result.flags); }

// The flags a pair starts from: none in one pair of eight, otherwise any six-bit pattern.
std::uint8_t InitialFlags(Random& r) {
  return r.Below(8) == 0 ? 0 : static_cast<std::uint8_t>(r.Next() & extended_flags::kAll);
}

// "" when `got` equals the x87's `expected`; a flag of `initial` that `got` lacks is named
// as cleared.
std::string Disagreement(const x87::Result& got, const x87::Result& expected, std::uint8_t initial) {
  if (got == expected && (got.flags & initial) == initial) return {};
  std::string text = "from flags " + HexFlags(initial) + ": x87 " + Describe(expected) + ", ours " + Describe(got);
  if ((got.flags & initial) != initial) text += " (cleared " + HexFlags(initial & ~got.flags) + ")";
  return text;
}

class ExtendedAgainstX87 : public ::testing::Test {
 protected:
  void SetUp() override { x87::SetControlWord(x87::kStandingControlWord); }

  // Runs `check` for every pair number; it returns a description of a disagreement.
  void RunPairs(const char* name, const std::function<std::string(Random&)>& check,
                const char* countVariable = "VELMOR_X87_PAIRS",
                std::uint64_t defaultCount = VELMOR_X87_PAIRS_PER_OPERATION) {
    const std::uint64_t seed = EnvNumber("VELMOR_X87_SEED", 20261215);
    const std::uint64_t first = EnvNumber("VELMOR_X87_FIRST", 0);
    const std::uint64_t count = EnvNumber(countVariable, defaultCount);
    int failures = 0;
    for (std::uint64_t i = first; i < first + count && failures < 10; ++i) {
      Random r(seed * 0x100000001B3u ^ std::hash<std::string>{}(name) ^ (i * 0xD1B54A32D192ED03u));
      const std::string disagreement = check(r);
      if (!disagreement.empty()) {
        ADD_FAILURE() << name << " pair " << i << " (seed " << seed << "): " << disagreement;
        ++failures;
      }
    }
    std::printf("[ pairs    ] %s: %" PRIu64 " from %" PRIu64 ", seed %" PRIu64 "\n", name, count, first, seed);
  }

  using Binary = Extended (*)(Extended, Extended, ExtendedStatus&);
  using X87Binary = x87::Result (*)(const ExtendedBits&, const ExtendedBits&);

  void RunBinary(const char* name, Operation op, Binary ours, X87Binary theirs) {
    RunPairs(name, [&](Random& r) -> std::string {
      const ExtendedBits a = AnyOperand(r);
      const ExtendedBits b = Partner(op, a, r);
      const bool swap = r.Percent(50);
      const ExtendedBits& x = swap ? b : a;
      const ExtendedBits& y = swap ? a : b;
      const std::uint8_t initial = InitialFlags(r);
      ExtendedStatus status{initial};
      const x87::Result got{ours(Extended(x), Extended(y), status).bits(), status.flags};
      x87::SetFlags(initial);
      const x87::Result expected = theirs(x, y);
      const std::string disagreement = Disagreement(got, expected, initial);
      return disagreement.empty() ? disagreement : Hex(x) + " " + name + " " + Hex(y) + " " + disagreement;
    });
  }
};

TEST_F(ExtendedAgainstX87, Add) { RunBinary("add", Operation::Add, Add, x87::Add); }
TEST_F(ExtendedAgainstX87, Subtract) { RunBinary("subtract", Operation::Subtract, Subtract, x87::Subtract); }
TEST_F(ExtendedAgainstX87, Multiply) { RunBinary("multiply", Operation::Multiply, Multiply, x87::Multiply); }
TEST_F(ExtendedAgainstX87, Divide) { RunBinary("divide", Operation::Divide, Divide, x87::Divide); }

TEST_F(ExtendedAgainstX87, SquareRoot) {
  RunPairs("sqrt", [](Random& r) -> std::string {
    const ExtendedBits a = RootOperand(r);
    const std::uint8_t initial = InitialFlags(r);
    ExtendedStatus status{initial};
    const x87::Result got{SquareRoot(Extended(a), status).bits(), status.flags};
    x87::SetFlags(initial);
    const std::string disagreement = Disagreement(got, x87::SquareRoot(a), initial);
    return disagreement.empty() ? disagreement : "sqrt " + Hex(a) + " " + disagreement;
  });
}

TEST_F(ExtendedAgainstX87, RoundToIntegralAndNegate) {
  RunPairs("round", [](Random& r) -> std::string {
    ExtendedBits a = AnyOperand(r);
    // Mostly magnitudes around the binary point, where the fraction is cut.
    if (r.Percent(60) && a.biasedExponent() != 0 && a.biasedExponent() != kMaxExponent)
      a.signExponent = static_cast<std::uint16_t>((a.signExponent & 0x8000) | (kExtendedBias + r.Between(-3, 66)));
    const std::uint8_t initial = InitialFlags(r);
    ExtendedStatus status{initial};
    const x87::Result got{RoundToIntegral(Extended(a), status).bits(), status.flags};
    x87::SetFlags(initial);
    const std::string disagreement = Disagreement(got, x87::RoundToIntegral(a), initial);
    if (!disagreement.empty()) return "round " + Hex(a) + " " + disagreement;
    x87::SetFlags(0);
    const x87::Result negated{Negate(Extended(a)).bits(), 0};
    if (!(negated == x87::Negate(a))) return "negate " + Hex(a) + ": x87 " + Describe(x87::Negate(a));
    return {};
  });
}

TEST_F(ExtendedAgainstX87, Compare) {
  RunPairs("compare", [](Random& r) -> std::string {
    const ExtendedBits a = AnyOperand(r);
    ExtendedBits b = Partner(Operation::Subtract, a, r);
    if (r.Percent(10)) b = a;
    if (r.Percent(5)) b.signExponent ^= 0x8000;
    const std::uint8_t initial = InitialFlags(r);
    ExtendedStatus status{initial};
    const std::partial_ordering order = Compare(Extended(a), Extended(b), status);
    const x87::CompareResult got{x87::OrderOf(order), status.flags};
    x87::SetFlags(initial);
    const x87::CompareResult expected = x87::Compare(a, b);
    if (got == expected && (got.flags & initial) == initial) return {};
    return "compare " + Hex(a) + " with " + Hex(b) + " from flags " + HexFlags(initial) + ": x87 order " +
           std::to_string(static_cast<int>(expected.order)) + " flags " + HexFlags(expected.flags) +
           ", ours order " + std::to_string(static_cast<int>(got.order)) + " flags " + HexFlags(got.flags);
  });
}

// FromInteger and FromUnsigned over the whole 64-bit range (2^63 and up, negative values),
// IntegralToUnsigned on what RoundToIntegral gives for operands around 2^0..2^66 and on
// every other kind of operand: the value the x87 stores with fistp, 0 outside 0..2^64.
// RoundToUnsigned against the two steps it stands for.
TEST_F(ExtendedAgainstX87, ConversionsWithIntegers) {
  RunPairs("integer", [](Random& r) -> std::string {
    const std::uint64_t value = Significand(r) >> r.Below(64);
    const auto asSigned = static_cast<std::int64_t>(value);
    if (!(FromUnsigned(value).bits() == x87::FromUnsigned(value)))
      return "FromUnsigned(" + std::to_string(value) + "): x87 " + Hex(x87::FromUnsigned(value)) + ", ours " +
             Hex(FromUnsigned(value).bits());
    // Negated as an unsigned number: the most negative integer comes out as itself.
    for (const std::int64_t signedValue : {asSigned, static_cast<std::int64_t>(0 - value)}) {
      if (!(FromInteger(signedValue).bits() == x87::FromInteger(signedValue)))
        return "FromInteger(" + std::to_string(signedValue) + "): x87 " + Hex(x87::FromInteger(signedValue)) +
               ", ours " + Hex(FromInteger(signedValue).bits());
    }

    ExtendedBits a = AnyOperand(r);
    if (r.Percent(70) && a.biasedExponent() != 0 && a.biasedExponent() != kMaxExponent)
      a.signExponent = static_cast<std::uint16_t>((a.signExponent & (r.Percent(80) ? 0 : 0x8000)) |
                                                  (kExtendedBias + r.Between(-2, 66)));
    ExtendedStatus status;
    const ExtendedBits integral = RoundToIntegral(Extended(a), status).bits();
    std::uint64_t expected = 0;
    x87::ToUnsigned(integral, expected);  // 0 stays when outside the range
    const std::uint64_t got = IntegralToUnsigned(Extended(integral));
    if (got != expected)
      return "IntegralToUnsigned(" + Hex(integral) + "): x87 " + std::to_string(expected) + ", ours " + std::to_string(got);
    // RoundToUnsigned is the two in one step, with the same flags.
    ExtendedStatus direct;
    const std::uint64_t rounded = RoundToUnsigned(Extended(a), direct);
    if (rounded == got && direct.flags == status.flags) return {};
    return "RoundToUnsigned(" + Hex(a) + "): " + std::to_string(rounded) + " flags " + HexFlags(direct.flags) +
           ", by the two steps " + std::to_string(got) + " flags " + HexFlags(status.flags);
  });
}

// The boundaries of the integer conversions, each against the x87.
TEST_F(ExtendedAgainstX87, ConversionBoundaries) {
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  for (const std::uint64_t value : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, kTop - 1, kTop, kTop + 1,
                                    kTop | (kTop >> 1), ~std::uint64_t{0} - 1, ~std::uint64_t{0}}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(Hex(FromUnsigned(value).bits()), Hex(x87::FromUnsigned(value)));
    EXPECT_EQ(Hex(FromInteger(static_cast<std::int64_t>(value)).bits()),
              Hex(x87::FromInteger(static_cast<std::int64_t>(value))));
    EXPECT_EQ(IntegralToUnsigned(FromUnsigned(value)), value);
  }
  // Below 0, from 2^64 up and the special patterns give 0; -0 is 0 as well.
  for (const ExtendedBits bits : {ExtendedBits{kIntegerBit, kExtendedBias + 64}, ExtendedBits{kIntegerBit, 0x8000 | kExtendedBias},
                                  ExtendedBits{0, 0x8000}, ExtendedBits{kIntegerBit, kMaxExponent},
                                  ExtendedBits{0xC000000000000000, kMaxExponent}, ExtendedBits{kIntegerBit, 0}}) {
    std::uint64_t x87Value = 0;
    const bool inRange = x87::ToUnsigned(bits, x87Value);
    EXPECT_EQ(IntegralToUnsigned(Extended(bits)), inRange ? x87Value : 0) << Hex(bits);
  }
}

// The solver's own chain on the x87 and on Extended side by side: b / a and c / a, each
// stored as a Real6 and read back, p * 0.5, its square, minus q (stored), D against 0, and
// for D > 0 its square root, -p/2 + sqrt(D) (stored) and q divided by that (stored). The
// x87's status word is never cleared on the way, so the flags build up as they do for the
// solver; every intermediate value and the flags after every step must agree. The chain
// starts from random flags; a store that fails (a value too large for a Real6) ends it.
class SolverChainAgainstX87 : public ExtendedAgainstX87 {
 protected:
  // A Real6 value: ordinary magnitudes mostly, the whole range sometimes, zero for b and c.
  static Extended Coefficient(Random& r, bool mayBeZero) {
    if (mayBeZero && r.Percent(8)) return Extended();
    const int e = r.Percent(70) ? r.Between(129 - 30, 129 + 30) : r.Between(1, 254);
    Extended value;
    Store(Extended(Pattern(Significand(r) | kIntegerBit, e + kReal6ExponentOffset, r.Percent(50))), value);
    return value;
  }

  struct Chain {
    ExtendedStatus status;
    std::string failure;
    std::uint64_t step = 0;

    // Compares one step's value and the flags so far with the x87's.
    bool Agree(const char* what, const Extended& ours, const x87::Result& theirs) {
      ++step;
      if (ours.bits() == theirs.bits && status.flags == theirs.flags) return true;
      failure = std::string(what) + " (step " + std::to_string(step) + "): x87 " + Describe(theirs) + ", ours " +
                Describe({ours.bits(), status.flags});
      return false;
    }
  };

  // The stored value read back, or false when the store fails.
  static bool Store(const Extended& value, Extended& readBack) {
    Real6 stored;
    try {
      readBack = StoreAndReadBack(value, stored);
    } catch (const EOverflow&) {
      return false;
    }
    return true;
  }
};

TEST_F(SolverChainAgainstX87, EveryStepAndItsFlags) {
  const Extended half(ExtendedBits{kIntegerBit, kExtendedBias - 1});
  RunPairs("solver chain", [&](Random& r) -> std::string {
    const Extended a = Coefficient(r, false);
    const Extended b = Coefficient(r, true);
    Extended c = Coefficient(r, true);
    if (r.Percent(25)) {  // D near zero: c close to b^2 / (4a)
      ExtendedStatus scratch;
      const Extended quarter = Divide(Multiply(b, b, scratch), Multiply(a, FromInteger(4), scratch), scratch);
      if (!Store(quarter, c)) c = Extended();
    }
    Chain chain;
    chain.status.flags = InitialFlags(r);
    ExtendedStatus& s = chain.status;
    x87::SetFlags(s.flags);

    Extended p, q, d;
    if (!chain.Agree("b / a", p = Divide(b, a, s), x87::Divide(b.bits(), a.bits())) || !Store(p, p))
      return chain.failure;
    if (!chain.Agree("c / a", q = Divide(c, a, s), x87::Divide(c.bits(), a.bits())) || !Store(q, q))
      return chain.failure;
    const Extended halfP = Multiply(p, half, s);
    if (!chain.Agree("p * 0.5", halfP, x87::Multiply(p.bits(), half.bits()))) return chain.failure;
    const Extended square = Multiply(halfP, halfP, s);
    if (!chain.Agree("(p/2)^2", square, x87::Multiply(halfP.bits(), halfP.bits()))) return chain.failure;
    if (!chain.Agree("(p/2)^2 - q", d = Subtract(square, q, s), x87::Subtract(square.bits(), q.bits())) ||
        !Store(d, d))
      return chain.failure;
    const x87::CompareResult sign = x87::Compare(d.bits(), ExtendedBits{});
    if (Compare(d, Extended(), s) > 0 ? sign.order != x87::Order::Greater : sign.order == x87::Order::Greater)
      return "D against 0: the order differs";
    if (!chain.Agree("D against 0", d, {d.bits(), sign.flags})) return chain.failure;
    if (sign.order != x87::Order::Greater) return {};
    const Extended root = SquareRoot(d, s);
    if (!chain.Agree("sqrt(D)", root, x87::SquareRoot(d.bits()))) return chain.failure;
    const Extended t = Negate(halfP);
    Extended x1;
    if (!chain.Agree("-p/2 + sqrt(D)", x1 = Add(t, root, s), x87::Add(t.bits(), root.bits())) || !Store(x1, x1))
      return chain.failure;
    if (!chain.Agree("q / x1", Divide(q, x1, s), x87::Divide(q.bits(), x1.bits()))) return chain.failure;
    return {};
  }, "VELMOR_X87_SOLVER_RUNS", VELMOR_X87_SOLVER_RUNS);
}

}  // namespace
}  // namespace velmor
