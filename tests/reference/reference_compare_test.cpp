// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Production against the exact model on seeded random samples.
//
// Environment: VELMOR_REFERENCE_SEED (default 1), VELMOR_REFERENCE_SCALE (a factor on every
// sample size, default 1), VELMOR_REFERENCE_CASE (run only that case number, to replay a
// disagreement). Each disagreement prints the seed, the case number and the case.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "core/exceptions.h"
#include "core/real6.h"
#include "core/solver.h"
#include "tests/reference/random_cases.h"
#include "tests/reference/reference_solver.h"
#include "tests/reference/reference_text.h"
#include "text/format_float.h"
#include "text/number_settings.h"
#include "text/power_scaling.h"
#include "text/str_to_float.h"
#if defined(__x86_64__)
#include "tests/support/x87.h"
#endif

namespace velmor::reference {
namespace {

// Checks production's Real6 conversions, number reading, formatting, scaling and quadratic solver
// for exact agreement with the model. Sampled tests hand RunCases a check that draws one input
// from the case's generator, gets both answers and returns an empty string when they agree;
// anything else becomes a test failure with its replay line. The fixed limit texts and the
// power-of-ten tables are looped over directly, outside the seed and scale settings.
// DecimalSeparator is shared state that production reads, so the text helpers set it before each
// call and the fixture puts the comma back before each test.
struct RunSettings {
  std::uint64_t seed = 1;
  double scale = 1;
  // Negative means that no single case is chosen and the whole sample runs.
  long onlyCase = -1;
};

// The environment is read once, on the first call, and every later call returns the same settings,
// so one run cannot mix seeds or scales.
const RunSettings& Settings() {
  static const RunSettings settings = [] {
    RunSettings s;
    if (const char* v = std::getenv("VELMOR_REFERENCE_SEED")) s.seed = std::strtoull(v, nullptr, 10);
    if (const char* v = std::getenv("VELMOR_REFERENCE_SCALE")) s.scale = std::strtod(v, nullptr);
    // Text that is not a number parses as 0, which selects case 0 alone rather than the whole
    // sample.
    if (const char* v = std::getenv("VELMOR_REFERENCE_CASE")) s.onlyCase = std::strtol(v, nullptr, 10);
    return s;
  }();
  return settings;
}

// How many cases of a sample fell into each kind of answer, to show what the sample reached.
using Tally = std::map<std::string, long>;

// Runs `cases` cases of `group` (scaled); `check` returns an empty string on agreement and
// the case with both answers otherwise.
void RunCases(const std::string& group, long cases,
              const std::function<std::string(CaseRandom&, Tally&)>& check) {
  const RunSettings& settings = Settings();
  // The product is truncated: 150000 cases at scale 0.5 give 75000, and a scale small enough to
  // give less than one case runs none.
  const long count = static_cast<long>(static_cast<double>(cases) * settings.scale);
  const long first = settings.onlyCase >= 0 ? settings.onlyCase : 0;
  // A chosen case makes a range of one, for example 7 up to but not including 8. It is not held to
  // the scaled count, so a case found at a larger scale can be replayed at the default one.
  const long last = settings.onlyCase >= 0 ? settings.onlyCase + 1 : count;
  const auto start = std::chrono::steady_clock::now();
  int disagreements = 0;
  Tally tally;
  for (long i = first; i < last; ++i) {
    // A fresh generator for each case keeps its draws independent of how much the earlier cases
    // consumed; sharing one across the loop would break replaying a case alone.
    CaseRandom random(settings.seed, group, static_cast<std::uint64_t>(i));
    const std::string difference = check(random, tally);
    if (difference.empty()) continue;
    // ADD_FAILURE is not fatal, so the loop goes on and one run can show several disagreements of
    // the same group.
    ADD_FAILURE() << group << ": seed " << settings.seed << ", case " << i << ": " << difference
                  << "\n  replay: VELMOR_REFERENCE_SEED=" << settings.seed
                  << " VELMOR_REFERENCE_CASE=" << i;
    if (++disagreements == 10) {
      ADD_FAILURE() << group << ": stopped after 10 disagreements";
      break;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "[ sample   ] " << group << ": " << (last - first) << " cases, seed "
            << settings.seed << ", " << seconds << " s;";
  for (const auto& [kind, count] : tally) std::cout << " " << kind << " " << count;
  std::cout << "\n";
}

class ReferenceComparison : public ::testing::Test {
 protected:
  // CompareRead and CompareFormat leave their own separator behind in this global, so each test
  // starts from the comma whatever ran before it.
  void SetUp() override {
    DecimalSeparator = ',';
  }
};

// The x87 state, where there is one: the conversions must leave it alone.
std::uint16_t X87ControlWord() {
#if defined(__x86_64__)
  return x87::ControlWord();
#else
  return 0;
#endif
}

// The low six bits of the x87 status word are the exception flags, invalid operation to precision.
// Elsewhere both this and the control word read as 0, so the state check in CompareRead passes
// trivially.
std::uint16_t X87PendingFlags() {
#if defined(__x86_64__)
  return x87::StatusWord() & 0x3F;
#else
  return 0;
#endif
}

std::string Show(ExtendedBits x) { return Hex(x); }

// ---- Real6 ----

std::string CompareNarrowing(ExtendedBits x, Tally& tally) {
  const Real6 sentinel{{0x81, 0x12, 0x34, 0x56, 0x78, 0x1A}};
  Real6 stored = sentinel;
  std::string production;
  bool failed = false;
  try {
    ExtendedToReal6(Extended(x), stored);
  } catch (const EOverflow&) {
    failed = true;
  }
  const auto expected = NarrowToReal6(x);
  ++tally[!expected ? "overflow" : (*expected)[0] == 0 ? "zero" : "stored"];
  if (!expected && failed && stored == sentinel) return {};
  if (expected && !failed && stored.bytes == *expected) return {};
  return "narrowing " + Show(x) + ": model " + (expected ? Real6Hex(*expected) : "EOverflow") +
         ", production " + (failed ? "EOverflow" : Real6Hex(stored.bytes)) +
         (failed && stored != sentinel ? " (destination changed)" : "");
}

TEST_F(ReferenceComparison, Real6NarrowingNearMidpointsAndLimits) {
  // Real6 stores 1 with exponent byte 129 and Extended stores it with the bias, so adding kOffset
  // to a Real6 exponent byte gives the Extended exponent of the same power of two.
  constexpr int kOffset = kExtendedBias - 129;  // Extended exponent of Real6 exponent 0
  RunCases("Real6Narrowing", 400000, [&](CaseRandom& r, Tally& tally) {
    ExtendedBits x;
    const int kind = static_cast<int>(r.Between(0, 99));
    if (kind < 40) {  // at, just below and just above the 40-bit halfway points
      x = NormalWithExponent(r, kOffset + static_cast<int>(r.Between(-2, 258)));
      static constexpr std::uint64_t kLow[] = {0, 1, 0x7FFFFF, 0x400000};
      // Narrowing keeps 40 of the 64 significand bits, so the low 24 decide the rounding and
      // 0x800000 is exactly half. The picks give 0x800000, 0x800001, 0xFFFFFF and 0xC00000: the
      // tie itself and three values above it.
      x.significand = (x.significand & ~std::uint64_t{0xFFFFFF}) | (std::uint64_t{1} << 23) |
                      r.Pick(kLow);
      // Replaces the low 24 bits with 0x7FFFFF, the largest value that still rounds down.
      if (r.Percent(30)) x.significand = (x.significand & ~std::uint64_t{0xFFFFFF}) | 0x7FFFFF;
    } else if (kind < 55) {  // around 2^-128 (Real6 exponent 1)
      x = NormalWithExponent(r, kOffset + static_cast<int>(r.Between(0, 1)));
      // Sets every bit from the shift upwards, which pushes the value towards the top of its
      // binade. With exponent 0 that is just under 2^-128, where rounding up is what separates the
      // smallest Real6 from zero.
      x.significand |= ~std::uint64_t{0} << r.Between(30, 63);
    } else if (kind < 70) {  // around 2^127 - 2^86 and beyond
      x = NormalWithExponent(r, kOffset + static_cast<int>(r.Between(255, 256)));
      // A shift of 23 or less sets the top 41 bits, so rounding to 40 carries into the next
      // binade; from exponent 255 that carry is an overflow.
      x.significand |= ~std::uint64_t{0} << r.Between(20, 63);
    } else if (kind < 85) {
      x = NormalWithExponent(r, kOffset + static_cast<int>(r.Between(1, 255)));
    } else {
      x = AnyExtended(r);
    }
    return CompareNarrowing(x, tally);
  });
}

TEST_F(ReferenceComparison, Real6WideningAndRoundTrip) {
  RunCases("Real6Widening", 400000, [&](CaseRandom& r, Tally&) -> std::string {
    Real6 value;
    value.bytes = AnyReal6(r);
    if (r.Percent(3)) value.bytes[0] = 0;
    const ExtendedBits widened = (Real6ToExtended(value)).bits();
    const ExtendedBits expected = WidenReal6(value.bytes);
    if (!(widened == expected))
      return "widening " + Real6Hex(value.bytes) + ": model " + Show(expected) +
             ", production " + Show(widened);
    Real6 back;
    ExtendedToReal6(Extended(widened), back);
    const Real6Bytes roundTrip = value.bytes[0] == 0 ? Real6Bytes{} : value.bytes;
    if (back.bytes != roundTrip)
      return "round trip of " + Real6Hex(value.bytes) + " gave " + Real6Hex(back.bytes);
    return {};
  });
}

// ---- StrToFloat ----

std::string CompareRead(std::string_view text, char separator, Tally& tally) {
  DecimalSeparator = separator;
  const std::uint16_t controlBefore = X87ControlWord();
  const ReadResult expected = ReadNumber(text, separator);
  ++tally[expected.ok ? "accepted" : expected.message.front() == '\'' ? "refused" : "refused-long"];
  bool ok = true;
  ExtendedBits value{};
  std::string message;
  try {
    value = (StrToFloat(text)).bits();
  } catch (const EConvertError& e) {
    ok = false;
    message = e.Message();
  }
  const std::uint16_t controlAfter = X87ControlWord();
  const std::uint16_t pending = X87PendingFlags();
  std::string what = "StrToFloat(" + Printable(text) + ") with separator '" +
                     std::string(1, separator) + "': ";
  if (controlAfter != controlBefore || pending != 0) {
    char state[80];
    std::snprintf(state, sizeof state, "control word %04x -> %04x, flags pending %02x",
                  controlBefore, controlAfter, pending);
    return what + state;
  }
  if (expected.ok && ok && value == expected.value) return {};
  if (!expected.ok && !ok && message == expected.message) return {};
  return what + "model " + (expected.ok ? Show(expected.value) : Printable(expected.message)) +
         ", production " + (ok ? Show(value) : Printable(message));
}

TEST_F(ReferenceComparison, StrToFloatOnTextsOfEveryShape) {
  RunCases("StrToFloat", 150000, [&](CaseRandom& r, Tally& tally) {
    const char separator = r.Percent(70) ? ',' : '.';
    return CompareRead(NumberText(r, separator), separator, tally);
  });
}

TEST_F(ReferenceComparison, StrToFloatJustPastEveryLimit) {
  std::vector<std::string> texts = {
      "1E4999", "1E5000", "1E-4999", "1E-5000", "1,1E4932", "1,2E4932", "1,18973149535723176E4932",
      "1,18973149535723177E4932", "1,18973149535723176502E4932", "3,6451995318824746E-4951",
      "3,6E-4951", "1,8E-4951", "1,9E-4951", "0,0000000000000000001E-4931", "-0E4999", "E",
      "-", "+", " ", "", ",", "-,", "1E+", "1e-", ",E", "00000E00000", "1E000000000004999",
      "9999999999999999999", "18446744073709551615", "18446744073709551616",
      "18446744073709551617", "99999999999999999999", "123456789012345678901234567890"};
  // M about 10^4900 with 5119 and 5120 digits after the separator: n = -5119 still scales
  // to about 10^-219, n = -5120 is zero by rule.
  for (int leadingZeros : {218, 219})
    texts.push_back("," + std::string(leadingZeros, '0') + "1" + std::string(4900, '0'));
  // Just under 10^4932, and so still below the largest Extended, about 1.19 * 10^4932.
  texts.push_back(std::string(4932, '9'));
  // The digits alone are about 1.11 * 10^4932, which still fits, and the exponent then brings the
  // value down to about 10^-67.
  texts.push_back(std::string(4933, '1') + "E-4999");
  // The separator, 4059 zeros and the x make 4061 characters, the longest text a refusal echoes;
  // the next entry has 4062 and gets the other message.
  texts.push_back("," + std::string(4061 - 2, '0') + "x");
  texts.push_back("," + std::string(4062 - 2, '0') + "x");
  texts.push_back(std::string(4061, ' ') + "5");  // valid however long
  // Bytes from outside: NUL, control characters, invalid and truncated UTF-8, look-alikes.
  for (std::string_view hostile :
       {std::string_view("\0", 1), std::string_view("5\0", 2), std::string_view("\0" "5", 2),
        std::string_view("1,5\0" "7", 5), std::string_view("\x1B[31m5"), std::string_view("5\r"),
        std::string_view("\x7F"), std::string_view("\xFF\xFE"), std::string_view("1\xC3"),
        std::string_view("\xC0\xB1"), std::string_view("\xED\xA0\x80"),
        std::string_view("\xF4\x90\x80\x80"), std::string_view("\xEF\xBC\x95"),
        std::string_view("\xC2\xA0" "5"), std::string_view("\xE2\x88\x92" "5")})
    texts.emplace_back(hostile);
  texts.push_back(std::string(4060, 'x') + "\xFF");   // 4061 characters: echoed
  texts.push_back(std::string(4060, 'x') + "\xC3\xA4\xFF");  // 4062 characters: too long
  // CompareRead needs a tally, but these counts are not printed because the list does not go
  // through RunCases.
  Tally tally;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string difference = CompareRead(texts[i], ',', tally);
    EXPECT_TRUE(difference.empty()) << "limit case " << i << ": " << difference;
  }
}

// ---- FormatFloat ----

std::string CompareFormat(ExtendedBits x, char separator, Tally& tally) {
  DecimalSeparator = separator;
  std::string expected;
  try {
    expected = FormatFourDecimals(x, separator);
  } catch (const std::logic_error& e) {
    return std::string("model: ") + e.what();
  }
  ++tally[expected == "INF" || expected == "NAN" ? expected
          : expected.find('E') != std::string::npos ? "exponent-form"
          : expected.front() == '-' && expected.find_first_not_of("-0,.") == std::string::npos ? "signed-zero"
          : "fixed"];
  const std::string production = FormatFloat(kFourDecimals, Extended(x));
  if (production == expected) return {};
  return "FormatFloat(" + Show(x) + "): model " + Printable(expected) + ", production " +
         Printable(production);
}

TEST_F(ReferenceComparison, FormatFloatOnEveryMagnitude) {
  RunCases("FormatFloatAnyMagnitude", 60000, [&](CaseRandom& r, Tally& tally) {
    ExtendedBits x;
    const int kind = static_cast<int>(r.Between(0, 99));
    if (kind < 40)
      x = AnyExtended(r);
    else if (kind < 90)  // about 10^-12 to 10^25, where most digits are shown
      x = NormalWithExponent(r, kExtendedBias + static_cast<int>(r.Between(-40, 84)));
    else
      x = AnyPattern(r);  // unnormals and pseudo-denormals too
    return CompareFormat(x, r.Percent(80) ? ',' : '.', tally);
  });
}

TEST_F(ReferenceComparison, FormatFloatOnWidenedReal6) {
  RunCases("FormatFloatReal6", 60000, [&](CaseRandom& r, Tally& tally) {
    // Exponent bytes 110 to 194 cover about 2 * 10^-6 to 7 * 10^19, from values that show as zeros
    // to those past 10^18 in exponent form.
    Real6Bytes value = r.Percent(20) ? AnyReal6(r) : Real6WithExponent(r, 110, 194);
    return CompareFormat(WidenReal6(value), ',', tally);
  });
}

TEST_F(ReferenceComparison, FormatFloatNearFourDecimalHalfwayPoints) {
  RunCases("FormatFloatHalfway", 60000, [&](CaseRandom& r, Tally& tally) {
    // (K + 1/2) / 10^4 with up to 17 digits in K, or the 10^-5, 5*10^-5 and 10^18 limits.
    mpq_class point;
    const int kind = static_cast<int>(r.Between(0, 9));
    if (kind < 8) {
      // Cutting the decimal text to a random length spreads K evenly over its number of digits; a
      // plain random number would nearly always be a long one.
      mpz_class k(std::to_string(r.Next() % 1000000000000000000u).substr(
          0, static_cast<std::size_t>(r.Between(1, 17))));
      // (2K + 1) / 20000 equals (K + 1/2) / 10^4. With K = 312 it is 625/20000 = 0.03125, halfway
      // between 0.0312 and 0.0313.
      point = mpq_class(k * 2 + 1, 20000);
    } else {
      static const char* const kLimits[] = {"1/100000", "1/20000", "1000000000000000000",
                                            "1/10000", "99999999999999999995/100"};
      point = mpq_class(r.Pick(kLimits));
    }
    // GMP expects fractions in lowest terms, and neither branch ensures it: 625/20000 and
    // 99999999999999999995/100 both still share a factor of 5.
    point.canonicalize();
    if (r.Percent(50)) point = -point;
    ExtendedBits x = NearestExtended(point);
    if (r.Percent(30)) {  // the Real6 nearest to it, as the solver would hand it over
      const auto stored = NarrowToReal6(x);
      if (stored) x = WidenReal6(*stored);
    } else {
      // Most halfway points have no exact binary form, so a few units either way put inputs on
      // both sides of the point.
      x = StepUnits(x, r.Between(-3, 3));
    }
    return CompareFormat(x, ',', tally);
  });
}

// Every biased exponent of the format, each with its smallest, its largest and a middle
// significand, both signs: the scaling to 18 digits stays inside the normal range and
// agrees with the model across the whole range, the fixed and the exponent form alike.
TEST_F(ReferenceComparison, FormatFloatOnEveryExponent) {
  Tally tally;
  int disagreements = 0;
  for (int exponent = 1; exponent < kExtendedMaxBiasedExponent && disagreements < 10; ++exponent) {
    for (std::uint64_t significand : {0x8000000000000000u, 0xFFFFFFFFFFFFFFFFu, 0xB504F333F9DE6484u}) {
      for (std::uint16_t sign : {0, 0x8000}) {
        const ExtendedBits x{significand, static_cast<std::uint16_t>(sign | exponent)};
        const std::string difference = CompareFormat(x, ',', tally);
        if (!difference.empty() && ++disagreements <= 10) ADD_FAILURE() << difference;
      }
    }
  }
}

// Where the one multiplication by an exact power of ten (10^0 to 10^27) rounds up past 64
// bits: for each power, the smallest significands whose product with the power's carries,
// in both binades the product can fall in, at every exponent that takes that power.
// 4031a3d70a3d70a3d70a (1441151880758558,72) is one of them.
TEST_F(ReferenceComparison, FormatFloatWhereTheExactScalingCarries) {
  Tally tally;
  int disagreements = 0;
  for (int scale = 0; scale <= 27; ++scale) {
    const UInt128 power = NearestPowerOfTen(scale).significand;
    // The product rounds to 2^64 (times a power of two) from (2^64 - 1/2) * 2^64 on, or from
    // half that when it lies a binade lower.
    for (UInt128 carriesFrom : {~UInt128{0} - (UInt128{1} << 63) + 1, (~UInt128{0} >> 1) - (UInt128{1} << 62) + 1}) {
      const UInt128 smallest = (carriesFrom + power - 1) / power;
      for (UInt128 m = smallest; m < smallest + 3; ++m) {
        if (m >> 64 || !(m >> 63)) continue;
        // The exponents whose four-decimal form scales by 10^scale: about 10^(18 - scale).
        const int center = kExtendedBias + static_cast<int>((18 - scale) * 3.3219280948873623);
        for (int exponent = center - 8; exponent <= center + 8; ++exponent) {
          const ExtendedBits x{static_cast<std::uint64_t>(m), static_cast<std::uint16_t>(exponent)};
          const std::string difference = CompareFormat(x, ',', tally);
          if (!difference.empty() && ++disagreements <= 10) ADD_FAILURE() << difference;
        }
      }
    }
  }
  EXPECT_GT(tally["fixed"], 0);
}

// Next to every power of ten, 10^-4951 to 10^4932: the Extended nearest to it, its
// neighbours a few units away, and values up to 4096 units below, whose 18 digits begin
// with fifteen nines: from 10^18 on the 15-digit exponent form rounds them up past the first
// digit (4044d8d726b7177a6796 gives "1E21"). Where the exponent estimate was one short, the
// scaled neighbours round up to 10^19 itself.
TEST_F(ReferenceComparison, FormatFloatNextToEveryPowerOfTen) {
  Tally tally;
  int disagreements = 0;
  for (int k = -4951; k <= 4932 && disagreements < 10; ++k) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(k < 0 ? -k : k));
    const ExtendedBits nearest = NearestExtended(k >= 0 ? mpq_class(power) : mpq_class(mpz_class(1), power));
    for (long units : {-4096L, -1024L, -64L, -3L, -2L, -1L, 0L, 1L, 2L, 3L}) {
      const ExtendedBits x = StepUnits(nearest, units);
      if (x.biasedExponent() == 0 || x.biasedExponent() >= kExtendedMaxBiasedExponent) continue;
      const std::string difference = CompareFormat(x, ',', tally);
      if (!difference.empty() && ++disagreements <= 10) ADD_FAILURE() << difference;
    }
  }
  EXPECT_GT(tally["exponent-form"], 0);
}

// ---- Scaling and its factors ----

TEST_F(ReferenceComparison, PowersOfTenAreTheNearestExtended) {
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(Hex(kPowersOfTenSmall[i].bits()), Hex(NearestPowerOfTen(i))) << "10^" << i;
  for (int i = 1; i < 16; ++i)
    EXPECT_EQ(Hex(kPowersOfTen32[i].bits()), Hex(NearestPowerOfTen(32 * i))) << "10^" << 32 * i;
  for (int i = 1; i < 10; ++i)
    EXPECT_EQ(Hex(kPowersOfTen512[i].bits()), Hex(NearestPowerOfTen(512 * i))) << "10^" << 512 * i;
}

TEST_F(ReferenceComparison, ScaleByPowerOfTen) {
  RunCases("ScaleByPowerOfTen", 40000, [&](CaseRandom& r, Tally&) -> std::string {
    const ExtendedBits m = r.Percent(50) ? FromInteger(r.Between(1, 1000000))
                                         : NormalWithExponent(r, kExtendedBias + static_cast<int>(r.Between(-70, 70)));
    const auto n = static_cast<std::int32_t>(r.Between(-5119, 5119));
    Flags flags;
    const ExtendedBits expected = ScaleByPowerOfTen(m, n, flags);
    ExtendedStatus status;
    const ExtendedBits production = (velmor::ScaleByPowerOfTen(Extended(m), n, status)).bits();
    if (production == expected) return {};
    return "ScaleByPowerOfTen(" + Show(m) + ", " + std::to_string(n) + "): model " +
           Show(expected) + ", production " + Show(production);
  });
}

// ---- SolveQuadratic ----

Real6Bytes Coefficient(CaseRandom& r) {
  // Shares out of 100: 8 zero, 17 small integers, 45 of moderate size, 15 over a wider range and
  // 15 over all non-zero exponents.
  const int kind = static_cast<int>(r.Between(0, 99));
  if (kind < 8) return Real6Bytes{};
  if (kind < 25) {  // a small integer, as typed
    const long v = r.Between(-20, 20);
    // Dereferencing is sound because integers from -20 to 20 always fit a Real6; 0 is among them
    // and adds to the zero coefficients.
    return *NarrowToReal6(FromInteger(v));
  }
  if (kind < 70) return Real6WithExponent(r, 109, 149);
  if (kind < 85) return Real6WithExponent(r, 69, 189);
  return Real6WithExponent(r, 1, 255);  // overflows p, q or D now and then
}

// Both solvers start from the same eight stored values and must end with the same outcome and the
// same eight, so the fields written before an overflow are compared as well as the roots.
std::string CompareSolve(const StoredValues& start, RootFormula formula, Tally& tally) {
  StoredValues expected = start;
  const Outcome expectedOutcome =
      Solve(expected, formula == RootFormula::Sound ? Formula::Sound : Formula::Naive);
  ++tally[OutcomeName(expectedOutcome)];
  SolverValues values;
  // This array and the two others pair up by index, so all three must list the fields in the same
  // order.
  Real6* fields[] = {&values.a, &values.b, &values.c, &values.p,
                     &values.q, &values.D, &values.x1, &values.x2};
  const Real6Bytes* startFields[] = {&start.a, &start.b, &start.c, &start.p,
                                     &start.q, &start.D, &start.x1, &start.x2};
  for (int i = 0; i < 8; ++i) fields[i]->bytes = *startFields[i];
  Outcome outcome;
  std::string other;
  try {
    switch (SolveQuadratic(values, formula)) {
      case SolveOutcome::ZeroA: outcome = Outcome::ZeroA; break;
      case SolveOutcome::TwoRoots: outcome = Outcome::TwoRoots; break;
      case SolveOutcome::DoubleRoot: outcome = Outcome::DoubleRoot; break;
      default: outcome = Outcome::NoRealRoot; break;
    }
  } catch (const EOverflow&) {
    outcome = Outcome::Overflow;
  } catch (const Exception& e) {
    // The outcome needs some value here, but the non-empty text in `other` forces a disagreement
    // even if the model overflowed too.
    outcome = Outcome::Overflow;
    other = std::string(" (raised ") + e.ClassName() + ")";
  }
  StoredValues actual;
  Real6Bytes* actualFields[] = {&actual.a, &actual.b, &actual.c, &actual.p,
                                &actual.q, &actual.D, &actual.x1, &actual.x2};
  for (int i = 0; i < 8; ++i) *actualFields[i] = fields[i]->bytes;
  if (outcome == expectedOutcome && actual == expected && other.empty()) return {};
  return std::string(formula == RootFormula::Sound ? "sound" : "naive") + " solve of " +
         Describe(start) + "\n  model " + OutcomeName(expectedOutcome) + " " + Describe(expected) +
         "\n  production " + OutcomeName(outcome) + other + " " + Describe(actual);
}

TEST_F(ReferenceComparison, SolveQuadraticOnMixedMagnitudes) {
  RunCases("SolveQuadratic", 40000, [&](CaseRandom& r, Tally& tally) {
    StoredValues start;
    for (Real6Bytes* field : {&start.p, &start.q, &start.D, &start.x1, &start.x2})
      *field = AnyReal6(r);  // earlier contents that a failed store must keep
    start.a = Coefficient(r);
    start.b = Coefficient(r);
    start.c = Coefficient(r);
    if (r.Percent(15) && start.a[0] != 0) {
      // b^2 close to 4ac: a double root or nearly one.
      const Real6Bytes root = Real6WithExponent(r, 100, 160);
      Flags f;
      const ExtendedBits a = WidenReal6(start.a), x0 = WidenReal6(root);
      // With b = -2ax0 and c = ax0^2 the discriminant vanishes: a = 1 and x0 = 3 give b = -6, c =
      // 9 and 36 - 36 = 0. Narrowing b and c to Real6 can then move it slightly to either side.
      const auto b = NarrowToReal6(Multiply(Multiply(a, x0, f), FromInteger(-2), f));
      const auto c = NarrowToReal6(Multiply(Multiply(a, x0, f), x0, f));
      // Both are replaced or neither: if one product does not fit a Real6, the case keeps its
      // independent coefficients.
      if (b && c) {
        start.b = *b;
        start.c = *c;
      }
    }
    const RootFormula formula = r.Percent(50) ? RootFormula::Sound : RootFormula::Naive;
    return CompareSolve(start, formula, tally);
  });
}

}  // namespace
}  // namespace velmor::reference

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The result becomes the exit status, so a disagreement fails the whole run.
  return RUN_ALL_TESTS();
}
