// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The exact model checked against the worked examples of the number rules, so that the
// comparisons with production rest on a model that is right on its own.
#include <gtest/gtest.h>

#include <string>

#include "tests/reference/reference_solver.h"
#include "tests/reference/reference_text.h"

namespace velmor::reference {
namespace {

// Holds the exact model to values worked out by hand, without calling production. Pow2 and Decimal
// build the expected numbers as exact fractions, and ExactValue and Real6Value turn the model's
// results into fractions as well, so the comparisons add no rounding of their own. Bit patterns
// are compared directly where a fraction cannot tell results apart, as with the sign of a zero.
// The tests build on each other, from Extended rounding and arithmetic through Real6, reading and
// formatting to the solver, so the first failing group is the best place to start looking.
mpq_class Pow2(long n) {
  mpq_class v(1);
  // A shift on one side of the fraction stays exact at magnitudes a double cannot hold, such as
  // 2^-16446.
  if (n >= 0)
    v.get_num() <<= n;
  else
    v.get_den() <<= -n;
  v.canonicalize();
  return v;
}

// "1.5", "-0.001", "24999999999987154944": an exact decimal.
mpq_class Decimal(std::string text) {
  const auto point = text.find('.');
  std::string denominator = "1";
  if (point != std::string::npos) {
    // One zero per digit after the point: "1.5" becomes 15 over 10, which reduces to 3/2.
    denominator.append(text.size() - point - 1, '0');
    text.erase(point, 1);
  }
  // The explicit base 10 matters: by default GMP takes a leading 0 as octal, so "0.25", by now
  // "025", would be read as 21.
  mpq_class v{mpz_class(text, 10), mpz_class(denominator, 10)};
  v.canonicalize();
  return v;
}

// Takes the bytes in memory order, exponent byte first and the sign in the top bit of the last.
// Bytes not listed stay zero; the index is not checked, so a list must not exceed six.
Real6Bytes Bytes(std::initializer_list<int> list) {
  Real6Bytes b{};
  int i = 0;
  for (int v : list) b[i++] = static_cast<std::uint8_t>(v);
  return b;
}

TEST(ExactExtended, RoundsOnceToNearestEven) {
  const mpq_class one(1);
  // Halfway between 1 and its successor goes to even (1); just above goes up.
  EXPECT_EQ(ExactValue(NearestExtended(one + Pow2(-64))), one);
  // The added 2^-100 lies far below the last place, yet it must break the tie; rounding in two
  // steps would lose it and give 1.
  EXPECT_EQ(ExactValue(NearestExtended(one + Pow2(-64) + Pow2(-100))), one + Pow2(-63));
  // The lower neighbour 1 + 2^-63 has an odd significand, so this tie goes up to 1 + 2^-62.
  EXPECT_EQ(ExactValue(NearestExtended(one + Pow2(-63) + Pow2(-64))), one + Pow2(-62));
  // 2/3 has the significand 0xAAAA...AAAB.
  EXPECT_EQ(NearestExtended(mpq_class(2, 3)).significand, 0xAAAAAAAAAAAAAAABu);
  // The smallest subnormal, and half of it rounding to zero (tie to even).
  EXPECT_EQ(NearestExtended(Pow2(-16445)), (ExtendedBits{1, 0}));
  EXPECT_EQ(NearestExtended(Pow2(-16446)), (ExtendedBits{0, 0}));
  Flags flags;
  // 1.5 times the smallest subnormal is a tie between 1 and 2 units and goes to the even 2. The
  // result is tiny and inexact, which raises underflow.
  EXPECT_EQ(RoundToExtended(false, Pow2(-16446) * 3, flags), (ExtendedBits{2, 0}));
  EXPECT_TRUE(flags.underflow);
}

TEST(ExactExtended, OverflowsToInfinityWithTheFlag) {
  // All 64 significand bits set at the top exponent; being exact, it must come back without the
  // overflow flag.
  const mpq_class largest = (Pow2(64) - 1) * Pow2(16383 - 63);
  Flags below, tie;
  EXPECT_EQ(RoundToExtended(false, largest, below), (ExtendedBits{~0ull, 0x7FFE}));
  EXPECT_FALSE(below.overflow);
  // Halfway to 2^16384 rounds to the even neighbour, which is out of range.
  EXPECT_EQ(RoundToExtended(true, largest + Pow2(16383 - 64), tie), ExtendedInfinity(true));
  EXPECT_TRUE(tie.overflow);
}

TEST(ExactExtended, OperationsAndSpecialOperands) {
  Flags f;
  EXPECT_EQ(ExactValue(SquareRoot(FromInteger(4), f)), 2);
  // sqrt(2) = 1.0110101000001001111001100110011111110011101111001100100100001000 10110...
  EXPECT_EQ(SquareRoot(FromInteger(2), f).significand, 0xB504F333F9DE6484u);
  // The square root of 2 is inexact, and that alone must not count as a failure.
  EXPECT_FALSE(f.Failure());
  Flags zero;
  Divide(FromInteger(1), ExtendedZero(), zero);
  EXPECT_TRUE(zero.zeroDivide);
  Flags invalid;
  Subtract(ExtendedInfinity(), ExtendedInfinity(), invalid);
  EXPECT_TRUE(invalid.invalid);
  Flags unnormal;
  // The exponent is that of 1 but the leading significand bit is clear. The processor rejects such
  // an unnormal as an operand, so the model must report it as invalid.
  Add(ExtendedBits{0x4000000000000000, 0x3FFF}, FromInteger(1), unnormal);
  EXPECT_TRUE(unnormal.invalid);
  // x + (-x) is +0; -0 + -0 is -0.
  EXPECT_EQ(Add(FromInteger(3), FromInteger(-3), f), ExtendedZero(false));
  EXPECT_EQ(Add(ExtendedZero(true), ExtendedZero(true), f), ExtendedZero(true));
  EXPECT_EQ(ExactValue(RoundToInteger(NearestExtended(Decimal("2.5")), f)), 2);
  EXPECT_EQ(ExactValue(RoundToInteger(NearestExtended(Decimal("3.5")), f)), 4);
}

TEST(ReferencePowersOfTen, ExactUpTo27AndNearestBeyond) {
  mpz_class power;
  // 10^n is 5^n * 2^n, so only 5^n has to fit the 64-bit significand: 5^27 is about 7.5 * 10^18
  // and fits, 5^28 is about 3.7 * 10^19 and does not.
  for (int i = 0; i <= 27; ++i) {
    mpz_ui_pow_ui(power.get_mpz_t(), 10, i);
    EXPECT_EQ(ExactValue(NearestPowerOfTen(i)), mpq_class(power)) << i;
  }
  mpz_ui_pow_ui(power.get_mpz_t(), 10, 28);
  EXPECT_NE(ExactValue(NearestPowerOfTen(28)), mpq_class(power));
  // 10^4608 lies near 2^15307.6; the nearest Extended is within half a unit.
  mpz_ui_pow_ui(power.get_mpz_t(), 10, 4608);
  const mpq_class error = abs(ExactValue(NearestPowerOfTen(4608)) - mpq_class(power));
  // In the binade of 2^15307 one unit is 2^(15307 - 63), so half a unit is 2^(15307 - 64).
  EXPECT_LE(error, Pow2(15307 - 64));
}

TEST(ReferenceReal6, ExamplesInMemoryOrder) {
  // 3 is 1.5 * 2, so its exponent byte is 0x81 + 1 = 0x82 and the half sets 0x40 in the last byte;
  // -3 adds the sign bit 0x80. At 2^40 the last place is worth 2, hence the single low bit in the
  // last example.
  const struct { mpq_class value; Real6Bytes bytes; } cases[] = {
      {0, Bytes({0, 0, 0, 0, 0, 0})},
      {1, Bytes({0x81, 0, 0, 0, 0, 0})},
      {mpq_class(1, 4), Bytes({0x7F, 0, 0, 0, 0, 0})},
      {3, Bytes({0x82, 0, 0, 0, 0, 0x40})},
      {-3, Bytes({0x82, 0, 0, 0, 0, 0xC0})},
      {7, Bytes({0x83, 0, 0, 0, 0, 0x60})},
      {Decimal("-10000000000"), Bytes({0xA2, 0, 0, 0xF9, 0x02, 0x95})},
      {Pow2(40) + 2, Bytes({0xA9, 0x01, 0, 0, 0, 0})},
  };
  for (const auto& c : cases) {
    const auto narrowed = NarrowToReal6(NearestExtended(c.value));
    ASSERT_TRUE(narrowed) << c.value;
    EXPECT_EQ(Real6Hex(*narrowed), Real6Hex(c.bytes)) << c.value;
    // Decodes the expected bytes as well, so a wrong table entry cannot pass just because
    // narrowing makes the same mistake.
    EXPECT_EQ(Real6Value(c.bytes), c.value);
  }
}

TEST(ReferenceReal6, NarrowingAtTheHalfAndTheLimits) {
  // Forty one-bits scaled by 2^87, the largest Real6.
  const mpq_class largest = Pow2(127) - Pow2(87);
  // Half a unit above the largest value, 2^127 - 2^86, rounds up to 2^127 and no longer fits,
  // while the next Extended below it, 2^63 less, still rounds down. At the small end 2^-128 -
  // 2^-169 rounds up to the smallest Real6, and one Extended step lower becomes zero instead of an
  // error.
  const struct { mpq_class value; bool fits; mpq_class stored; } cases[] = {
      {Pow2(40) + 1, true, Pow2(40) + 2},  // halves go away from zero
      {-(Pow2(40) + 1), true, -(Pow2(40) + 2)},
      {largest, true, largest},
      {Pow2(127) - Pow2(86) - Pow2(63), true, largest},
      {Pow2(127) - Pow2(86), false, 0},
      {Decimal("1000000000000000000000000000000000000000"), false, 0},
      {Pow2(-128), true, Pow2(-128)},
      {Pow2(-128) - Pow2(-169), true, Pow2(-128)},
      {Pow2(-128) - Pow2(-169) - Pow2(-192), true, 0},
      {mpq_class(1, mpz_class("1000000000000000000000000000000000000000")), true, 0},
      {-mpq_class(1, mpz_class("10000000000000000000000000000000000000000")), true, 0},
  };
  for (const auto& c : cases) {
    const auto narrowed = NarrowToReal6(NearestExtended(c.value));
    ASSERT_EQ(narrowed.has_value(), c.fits) << c.value;
    if (c.fits) {
      EXPECT_EQ(Real6Value(*narrowed), c.stored) << c.value;
    }
  }
  EXPECT_FALSE(NarrowToReal6(ExtendedInfinity()));
  // An exponent byte of 0 outweighs all other bytes, including the sign bit in the line after
  // this.
  EXPECT_EQ(WidenReal6(Bytes({0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})), ExtendedZero());
  EXPECT_EQ(WidenReal6(Bytes({0, 0, 0, 0, 0, 0x80})), ExtendedZero());
}

TEST(ReferenceRead, TheWorkedExamples) {
  // A null value marks a text that must be refused. The other values are exactly representable,
  // because they are compared without rounding.
  const struct { const char* text; const char* value; } valid[] = {
      {"5", "5"}, {"  5 ", "5"}, {"+5", "5"}, {"-5", "-5"}, {",5", "0.5"}, {"5,", "5"},
      {",", "0"}, {"1,5", "1.5"}, {"1E", "1"}, {"1e+", "1"}, {"2,5E+3", "2500"},
      {",E5", "0"}, {"1E-4999", "0"}, {"1234567890123456789", "1234567890123456789"},
      {"0000000000000000000000000000000000000000001", "1"}, {"1E0004999", nullptr},
  };
  for (const auto& c : valid) {
    const ReadResult r = ReadNumber(c.text, ',');
    if (!c.value) {
      EXPECT_FALSE(r.ok) << c.text;  // 10^4999 overflows
      continue;
    }
    ASSERT_TRUE(r.ok) << c.text;
    EXPECT_EQ(ExactValue(r.value), Decimal(c.value)) << c.text;
  }
  // 0.001 has no exact binary form, so the expected value is rounded once to Extended as well.
  EXPECT_EQ(ExactValue(ReadNumber("1e-3", ',').value), ExactValue(NearestExtended(Decimal("0.001"))));
  // Compared as a bit pattern, since a fraction would not show the sign of the zero.
  EXPECT_EQ(ReadNumber("-,", ',').value, ExtendedZero(true));
  // The largest Extended is about 1.19 * 10^4932, so this fits while 1,2E4932 in the list below is
  // refused.
  EXPECT_TRUE(ReadNumber("1,1E4932", ',').ok);
  EXPECT_TRUE(ReadNumber("1.5", '.').ok);
  for (const char* text : {"- 5", "5-", "1.5", "1 000", "1.000,5", "\t5", "E5", "1E4999",
                           "1E5000", "1,2E4932", "", "   ", "5,,", "+-5", "1E5,"}) {
    const ReadResult r = ReadNumber(text, ',');
    EXPECT_FALSE(r.ok) << text;
    EXPECT_EQ(r.message, std::string("'") + text + "' ist kein gültiger Fließkommawert");
  }
  EXPECT_FALSE(ReadNumber("1,5", '.').ok);
}

TEST(ReferenceRead, MessageEchoesUpTo4061CharactersAndReplacesInvalidBytes) {
  const std::string fits(4061, 'x'), tooLong(4062, 'x');
  // The limit follows from the message: the opening quote, 4061 characters and the 34 that come
  // after them make 4096, and one more character would exceed it.
  EXPECT_EQ(ReadNumber(fits, ',').message, "'" + fits + "' ist kein gültiger Fließkommawert");
  EXPECT_EQ(ReadNumber(tooLong, ',').message, "Format-Ergebnis länger als 4096 Zeichen");
  // Characters, not bytes: 4061 "ä" fit.
  std::string umlauts;
  for (int i = 0; i < 4061; ++i) umlauts += "ä";
  // The last character directly before the closing quote shows that the text was echoed to its
  // end, although it takes 8122 bytes.
  EXPECT_NE(ReadNumber(umlauts, ',').message.find("ä'"), std::string::npos);
  // Each byte that forms no valid character, the stray 0xFF and the cut-off 0xC3, becomes one
  // replacement character.
  EXPECT_EQ(ReadNumber("1\xFF\xC3", ',').message,
            "'1\xEF\xBF\xBD\xEF\xBF\xBD' ist kein gültiger Fließkommawert");
  // The two bytes of the unfinished sequence count one each, and the A after them is not
  // swallowed.
  EXPECT_EQ(CharacterCount("\xE2\x82\x41"), 3u);
}

TEST(ReferenceFormat, TheWorkedExamples) {
  const mpq_class largest = Pow2(127) - Pow2(87);
  // Halves go away from zero: 0.03125 gives 0,0313. Negative values that round to zero keep their
  // minus at -0.00003 but not at -0.0000099, below the 10^-5 limit. From 10^18 on the text has an
  // exponent and up to 15 digits. 1234567890123456.7799 has 16 digits before the point, so
  // rounding to 18 gives .78, padded to ,7800.
  const struct { mpq_class value; const char* text; } cases[] = {
      {0, "0,0000"}, {1, "1,0000"}, {-1, "-1,0000"}, {Decimal("1234.5"), "1234,5000"},
      {Decimal("0.05"), "0,0500"}, {mpq_class(2, 3), "0,6667"}, {mpq_class(-2, 3), "-0,6667"},
      {Decimal("0.99999"), "1,0000"}, {Decimal("0.03125"), "0,0313"},
      {Decimal("-0.03125"), "-0,0313"}, {Decimal("3.15625"), "3,1563"},
      {Decimal("-0.00007"), "-0,0001"}, {Decimal("-0.000049"), "-0,0000"},
      {Decimal("-0.00003"), "-0,0000"}, {Decimal("-0.0000099"), "0,0000"},
      {Pow2(-128), "0,0000"}, {Decimal("12345678901232"), "12345678901232,0000"},
      {Decimal("123456789012345678"), "123456789012345678,0000"},
      {Decimal("999999999999737856"), "999999999999737856,0000"},
      {Decimal("1000000000000786432"), "1,00000000000079E18"},
      {Decimal("-1000000000000786432"), "-1,00000000000079E18"},
      {Decimal("1000000000000000000"), "1E18"},
      {Decimal("150000000000000000000"), "1,5E20"}, {Pow2(60), "1,15292150460685E18"},
      {largest, "1,70141183460314E38"},
      {Decimal("1234567890123456.7799"), "1234567890123456,7800"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFourDecimals(NearestExtended(c.value), ','), c.text) << c.value;
  // A true negative zero prints without its minus, unlike the small negative values above.
  EXPECT_EQ(FormatFourDecimals(ExtendedZero(true), ','), "0,0000");
  EXPECT_EQ(FormatFourDecimals(NearestExtended(mpq_class(2, 3)), '.'), "0.6667");
  EXPECT_EQ(FormatFourDecimals(ExtendedInfinity(true), ','), "INF");
  EXPECT_EQ(FormatFourDecimals(ExtendedBits{0xC000000000000000, 0x7FFF}, ','), "NAN");
}

// Each value must fit a Real6, since the narrowed results are dereferenced unchecked. The other
// five fields keep their initial contents.
StoredValues Coefficients(const mpq_class& a, const mpq_class& b, const mpq_class& c) {
  StoredValues v;
  v.a = *NarrowToReal6(NearestExtended(a));
  v.b = *NarrowToReal6(NearestExtended(b));
  v.c = *NarrowToReal6(NearestExtended(c));
  return v;
}

// Within 17 significant digits of `expected`.
void ExpectNear(const Real6Bytes& stored, const char* expected, const char* what) {
  const mpq_class want = Decimal(expected);
  const mpq_class error = abs(Real6Value(stored) - want);
  // Neighbouring Real6 values differ by about 10^-12 of their size, so this tolerance admits only
  // the intended one and merely absorbs the digits cut from the decimal text. An expected 0 must
  // be met exactly.
  EXPECT_LE(error, abs(want) / mpz_class("10000000000000000")) << what << " " << expected;
}

TEST(ReferenceSolver, TheTableThroughTheNaiveFormula) {
  // A null root is not checked. In the row with b = -10^10, D is stored 12845056 below 2.5 *
  // 10^19, which moves the root by about 12845056 / 10^10 = 0.00128; the true small root is near
  // 10^-10.
  const struct {
    const char *a, *b, *c;
    Outcome outcome;
    const char *D, *x1, *x2;
  } rows[] = {
      {"1", "-3", "2", Outcome::TwoRoots, "0.25", "2", "1"},
      {"2", "-6", "4", Outcome::TwoRoots, "0.25", "2", "1"},
      {"1", "2", "1", Outcome::DoubleRoot, "0", "-1", nullptr},
      {"1", "0", "0", Outcome::DoubleRoot, "0", "0", nullptr},
      {"1", "0", "1", Outcome::NoRealRoot, "-1", nullptr, nullptr},
      {"1", "0", "-2", Outcome::TwoRoots, "2", "1.4142135623733338", "-1.4142135623733338"},
      {"3", "1", "-1", Outcome::TwoRoots, "0.36111111111131322", "0.43425854591077950",
       "-0.76759187924380967"},
      {"7", "3", "-5", Outcome::TwoRoots, "0.76020408163185493", "0.65761111540905404",
       "-1.0861825439806125"},
      {"1", "-10000000000", "1", Outcome::TwoRoots, "24999999999987154944", "10000000000",
       "0.0012845057062804699"},
      {"1", "1099511627777", "0", Outcome::TwoRoots, "302231454904756805304320", "0",
       "-1099511627778"},
      {"1", "20000000000000000000", "0", Outcome::TwoRoots, "99999999999991819000000000000000000000",
       "-1981933", "-20000000000003145728"},
  };
  for (const auto& row : rows) {
    StoredValues v = Coefficients(Decimal(row.a), Decimal(row.b), Decimal(row.c));
    ASSERT_EQ(Solve(v, Formula::Naive), row.outcome) << row.a << " " << row.b << " " << row.c;
    ExpectNear(v.D, row.D, "D");
    if (row.x1) {
      ExpectNear(v.x1, row.x1, "x1");
    }
    if (row.x2) {
      ExpectNear(v.x2, row.x2, "x2");
    }
  }
  // D would be (2^-70)^2 / 4 = 2^-142, below the smallest Real6, so it is stored as zero and the
  // result is a double root at -p/2 = -2^-71.
  StoredValues tiny = Coefficients(1, Pow2(-70), 0);
  EXPECT_EQ(Solve(tiny, Formula::Naive), Outcome::DoubleRoot);
  EXPECT_EQ(Real6Value(tiny.x1), -Pow2(-71));
}

TEST(ReferenceSolver, SoundFormulaMendsTheCancellingRoots) {
  StoredValues v = Coefficients(1, Decimal("20000000000000000000"), 0);
  ASSERT_EQ(Solve(v, Formula::Sound), Outcome::TwoRoots);
  EXPECT_EQ(Real6Value(v.x1), 0);
  StoredValues w = Coefficients(1, Decimal("-10000000000"), 1);
  ASSERT_EQ(Solve(w, Formula::Sound), Outcome::TwoRoots);
  // The naive formula's 0.00128 would print as 0,0013 here.
  EXPECT_EQ(FormatFourDecimals(WidenReal6(w.x2), ','), "0,0000");
  EXPECT_EQ(Real6Value(w.x1), Decimal("10000000000"));
}

TEST(ReferenceSolver, OverflowKeepsWhatWasStoredBefore) {
  // p = b/a would be 10^40, beyond the Real6 limit of about 1.7 * 10^38, so the very first store
  // fails and nothing may change.
  StoredValues v = Coefficients(Decimal("0.000000000000000000000000000001"), Decimal("10000000000"), 0);
  const StoredValues before = v;
  EXPECT_EQ(Solve(v, Formula::Sound), Outcome::Overflow);
  EXPECT_EQ(v, before);
  // p^2/4 is about 1.82 * 10^38 and too large for D, whereas the 2.6 * 10^19 used further down
  // gives 1.69 * 10^38 and just fits.
  StoredValues d = Coefficients(1, Decimal("27000000000000000000"), 0);
  EXPECT_EQ(Solve(d, Formula::Sound), Outcome::Overflow);
  EXPECT_EQ(d.p, d.b);  // p and q were stored before D failed
  EXPECT_TRUE(d.D == Real6Bytes{});
  StoredValues fits = Coefficients(1, Decimal("26000000000000000000"), 0);
  EXPECT_EQ(Solve(fits, Formula::Sound), Outcome::TwoRoots);
  StoredValues zero = Coefficients(0, 5, 5);
  EXPECT_EQ(Solve(zero, Formula::Sound), Outcome::ZeroA);
}

}  // namespace
}  // namespace velmor::reference
