// Extended against the x87: every operation, all ten bytes of the result and the six sticky
// flags, on operands drawn to hit the edges (ties and near-ties, cancellation, subnormal
// results, the largest finite value, zeros of both signs, infinities, NaNs, unnormals,
// pseudo-denormals and the other odd integer-bit patterns).
//
// Pairs per operation: VELMOR_X87_PAIRS in the environment, else the build's default
// (10 million; fewer in the sanitizer build). A disagreement prints the operands, the seed
// and the pair's number; VELMOR_X87_SEED and VELMOR_X87_FIRST replay from there.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/extended.h"
#include "support/x87.h"

#ifndef VELMOR_X87_PAIRS_PER_OPERATION
#define VELMOR_X87_PAIRS_PER_OPERATION 10000000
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

std::string Describe(const x87::Result& result) {
  char flags[8];
  std::snprintf(flags, sizeof flags, "%02x", result.flags);
  return Hex(result.bits) + " flags " + flags;
}

class ExtendedAgainstX87 : public ::testing::Test {
 protected:
  void SetUp() override { x87::SetControlWord(x87::kStandingControlWord); }

  // Runs `check` for every pair number; it returns a description of a disagreement.
  void RunPairs(const char* name, const std::function<std::string(Random&)>& check) {
    const std::uint64_t seed = EnvNumber("VELMOR_X87_SEED", 20261215);
    const std::uint64_t first = EnvNumber("VELMOR_X87_FIRST", 0);
    const std::uint64_t count = EnvNumber("VELMOR_X87_PAIRS", VELMOR_X87_PAIRS_PER_OPERATION);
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
      ExtendedStatus status;
      const x87::Result got{ours(Extended(x), Extended(y), status).bits(), status.flags};
      const x87::Result expected = theirs(x, y);
      if (got == expected) return {};
      return Hex(x) + " " + name + " " + Hex(y) + ": x87 " + Describe(expected) + ", ours " + Describe(got);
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
    ExtendedStatus status;
    const x87::Result got{SquareRoot(Extended(a), status).bits(), status.flags};
    const x87::Result expected = x87::SquareRoot(a);
    if (got == expected) return {};
    return "sqrt " + Hex(a) + ": x87 " + Describe(expected) + ", ours " + Describe(got);
  });
}

TEST_F(ExtendedAgainstX87, RoundToIntegralAndNegate) {
  RunPairs("round", [](Random& r) -> std::string {
    ExtendedBits a = AnyOperand(r);
    // Mostly magnitudes around the binary point, where the fraction is cut.
    if (r.Percent(60) && a.biasedExponent() != 0 && a.biasedExponent() != kMaxExponent)
      a.signExponent = static_cast<std::uint16_t>((a.signExponent & 0x8000) | (kExtendedBias + r.Between(-3, 66)));
    ExtendedStatus status;
    const x87::Result got{RoundToIntegral(Extended(a), status).bits(), status.flags};
    const x87::Result expected = x87::RoundToIntegral(a);
    if (!(got == expected)) return "round " + Hex(a) + ": x87 " + Describe(expected) + ", ours " + Describe(got);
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
    ExtendedStatus status;
    const std::partial_ordering order = Compare(Extended(a), Extended(b), status);
    const x87::CompareResult got{x87::OrderOf(order), status.flags}, expected = x87::Compare(a, b);
    if (got == expected) return {};
    return "compare " + Hex(a) + " with " + Hex(b) + ": x87 order " +
           std::to_string(static_cast<int>(expected.order)) + " flags " + std::to_string(expected.flags) +
           ", ours order " + std::to_string(static_cast<int>(got.order)) + " flags " + std::to_string(got.flags);
  });
}

TEST_F(ExtendedAgainstX87, ConversionFromIntegers) {
  RunPairs("integer", [](Random& r) -> std::string {
    const auto value = static_cast<std::int64_t>(Significand(r) >> r.Below(64));
    // Negated as an unsigned number: the most negative integer comes out as itself.
    const auto signedValue = r.Percent(50) ? value : static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(value));
    const ExtendedBits expected = x87::FromLongDouble(static_cast<long double>(signedValue));
    if (FromInteger(signedValue).bits() == expected &&
        (signedValue < 0 || FromUnsigned(static_cast<std::uint64_t>(signedValue)).bits() == expected))
      return {};
    return "integer " + std::to_string(signedValue) + ": x87 " + Hex(expected) + ", ours " +
           Hex(FromInteger(signedValue).bits());
  });
}

}  // namespace
}  // namespace velmor
