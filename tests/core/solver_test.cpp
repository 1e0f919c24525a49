// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/exceptions.h"
#include "core/solver.h"
#include "support/extended_literals.h"

namespace velmor {
namespace {

using testing::Dec;
using testing::Exact;
using testing::Hex;
using testing::Nearest;
using testing::Pow2;
using testing::Rational;
using testing::Sig17;

// Coefficients given exactly, each stored from its nearest Extended.
SolverValues Coefficients(const Rational& a, const Rational& b, const Rational& c) {
  SolverValues values;
  // A coefficient can change here before the solver sees it: 2^40 + 1 becomes 2^40 + 2, and 1e-40
  // becomes 0. One above the Real6 range throws EOverflow.
  ExtendedToReal6(Nearest(a), values.a);
  ExtendedToReal6(Nearest(b), values.b);
  ExtendedToReal6(Nearest(c), values.c);
  return values;
}

// A stored value against its tabulated text: integers exactly, others to 17 digits.
void ExpectStored(const Real6& stored, const char* expected, const char* what) {
  const Rational widened = Exact(Real6ToExtended(stored));
  const Rational value = Dec(expected);
  // A text with a point or exponent may itself be rounded to 17 digits, so both sides are cut to
  // that length; "24999999999987154944" has neither and must match to the last digit.
  if (std::string(expected).find_first_of(".e") == std::string::npos)
    EXPECT_EQ(widened, value) << what << ": " << Sig17(widened) << " expected " << expected;
  else
    EXPECT_EQ(Sig17(widened), Sig17(value)) << what;
}

struct Row {
  Rational a, b, c;
  SolveOutcome outcome;
  const char *D, *x1, *x2;  // nullptr: not written
};

const SolveOutcome kTwo = SolveOutcome::TwoRoots, kDouble = SolveOutcome::DoubleRoot,
                   kNone = SolveOutcome::NoRealRoot;

// The results as the formula x1,2 = -p/2 ± sqrt(D) gives them with every value stored.
const Row kNaiveRows[] = {
    {1, -3, 2, kTwo, "0.25", "2", "1"},
    {2, -6, 4, kTwo, "0.25", "2", "1"},
    {1, 2, 1, kDouble, "0", "-1", nullptr},
    {1, 0, 0, kDouble, "0", "0", nullptr},
    {1, 0, 1, kNone, "-1", nullptr, nullptr},
    {1, 0, -2, kTwo, "2", "1.4142135623733338", "-1.4142135623733338"},
    {3, 1, -1, kTwo, "0.36111111111131322", "0.43425854591077950", "-0.76759187924380967"},
    {7, 3, -5, kTwo, "0.76020408163185493", "0.65761111540905404", "-1.0861825439806125"},
    // D is rounded to 40 bits before the root: x2 is not the true 1e-10.
    {1, Dec("-10000000000"), 1, kTwo, "24999999999987154944", "10000000000", "0.0012845057062804699"},
    // b = 2^40 + 1 is stored as 2^40 + 2.
    {1, Dec("1099511627777"), 0, kTwo, "302231454904756805304320", "0", "-1099511627778"},
    // Cancellation: x1 should be 0.
    {1, Dec("20000000000000000000"), 0, kTwo, "9.9999999999991819e37", "-1981933", "-20000000000003145728"},
    // (2^-71)^2 narrows to zero.
    {1, Pow2(-70), 0, kDouble, "0", "-4.2351647362715017e-22", nullptr},
};

TEST(SolveQuadratic, NaiveFormulaGivesTheTabulatedResults) {
  for (const Row& row : kNaiveRows) {
    SCOPED_TRACE(Sig17(row.a) + ", " + Sig17(row.b) + ", " + Sig17(row.c));
    SolverValues values = Coefficients(row.a, row.b, row.c);
    // Coefficients serves here only to get 99 as a Real6.
    values.x2 = Coefficients(99, 0, 0).a;  // to see whether x2 is written
    ASSERT_EQ(SolveQuadratic(values, RootFormula::Naive), row.outcome);
    ExpectStored(values.D, row.D, "D");
    if (row.x1) ExpectStored(values.x1, row.x1, "x1");
    if (row.x2) {
      ExpectStored(values.x2, row.x2, "x2");
    } else {
      EXPECT_EQ(Exact(Real6ToExtended(values.x2)), 99) << "x2 written";
    }
  }
}

TEST(SolveQuadratic, DoubleRootOfZeroIsStoredAsSixZeroBytes) {
  SolverValues values = Coefficients(1, 0, 0);
  // A non-zero start value, so that the zero bytes below can only come from the solver.
  values.x1 = Coefficients(5, 0, 0).a;
  ASSERT_EQ(SolveQuadratic(values), SolveOutcome::DoubleRoot);
  EXPECT_EQ(Hex(values.x1), "00 00 00 00 00 00");  // -0 * 0.5 narrows to plain zero
}

TEST(SolveQuadratic, SoundFormulaMendsTheCancellingRoots) {
  // The first two rows repeat coefficients whose small root the naive formula gets wrong, -1981933
  // instead of 0 and 0.00128 instead of 1e-10. The third comes out right either way and must stay
  // so. The product of the roots is q, so where c is 0 the small root is exactly 0.
  struct Mended {
    Rational a, b, c;
    const char *x1, *x2;
  } cases[] = {
      {1, Dec("20000000000000000000"), 0, "0", "-20000000000003145728"},
      // D still rounded: the large root is as before, the small one now q / x1.
      {1, Dec("-10000000000"), 1, "10000000000", "1.0000000000000751e-10"},  // the Real6 nearest to 1e-10,
      {1, Dec("1099511627777"), 0, "0", "-1099511627778"},
  };
  for (const auto& c : cases) {
    SolverValues values = Coefficients(c.a, c.b, c.c);
    ASSERT_EQ(SolveQuadratic(values, RootFormula::Sound), SolveOutcome::TwoRoots);
    ExpectStored(values.x1, c.x1, "x1");
    ExpectStored(values.x2, c.x2, "x2");
  }
}

TEST(SolveQuadratic, SoundFormulaKeepsEverythingElse) {
  for (const Row& row : kNaiveRows) {
    SCOPED_TRACE(Sig17(row.a) + ", " + Sig17(row.b) + ", " + Sig17(row.c));
    SolverValues naive = Coefficients(row.a, row.b, row.c);
    // A copy, so that fields neither call writes compare equal too.
    SolverValues sound = naive;
    ASSERT_EQ(SolveQuadratic(naive, RootFormula::Naive), SolveQuadratic(sound, RootFormula::Sound));
    EXPECT_EQ(naive.p, sound.p);
    EXPECT_EQ(naive.q, sound.q);
    EXPECT_EQ(naive.D, sound.D);
    // Without two roots there is nothing to cancel. With no real root x1 is not written, and the
    // comparison holds because of the copy above.
    if (row.outcome != kTwo) {
      EXPECT_EQ(naive.x1, sound.x1);
      continue;
    }
    // The larger root is computed the same way; the smaller agrees closely unless it cancelled.
    const Rational p = Exact(Real6ToExtended(naive.p));
    // "Larger" means in magnitude: for p < 0, -p/2 is positive and adding sqrt(D) moves x1 away
    // from zero. For p = 0 both have the same magnitude and x2 counts as the larger.
    const bool x1Larger = p < 0;
    EXPECT_EQ(x1Larger ? naive.x1 : naive.x2, x1Larger ? sound.x1 : sound.x2);
    const Rational small = Exact(Real6ToExtended(x1Larger ? sound.x2 : sound.x1));
    const Rational old = Exact(Real6ToExtended(x1Larger ? naive.x2 : naive.x1));
    // Leaves out the rows with p of 1e10 and above, where the naive small root may have lost its
    // digits. For the others 1e-11 allows a few steps of a Real6, which are at most 2^-39, about
    // 1.8e-12, of the value.
    if (abs(p) < 1000000) {
      EXPECT_LE(abs(small - old), Dec("1e-11") * abs(old)) << Sig17(small) << " against " << Sig17(old);
    }
  }
}

TEST(SolveQuadratic, ZeroAWritesNothing) {
  // 1e-40 is not zero as a rational but is stored as zero, and the solver has to judge the stored
  // value.
  for (const Rational& a : {Rational(0), Dec("1e-40")}) {
    SolverValues values = Coefficients(a, 5, 6);
    // Fills the results with 5, so that even a written zero would show.
    values.p = values.q = values.D = values.x1 = values.x2 = values.b;
    const SolverValues before = values;
    EXPECT_EQ(SolveQuadratic(values), SolveOutcome::ZeroA);
    EXPECT_EQ(Hex(values.p) + Hex(values.q) + Hex(values.D) + Hex(values.x1) + Hex(values.x2),
              Hex(before.p) + Hex(before.q) + Hex(before.D) + Hex(before.x1) + Hex(before.x2));
  }
}

TEST(SolveQuadratic, OverflowAtAStoreKeepsTheEarlierStores) {
  struct Case {
    Rational a, b, c;
    // Also the index of the store that throws: with 1, p is stored, q fails and D is not reached.
    // The limit is just under 2^127, about 1.7e38.
    int storedBeforeFailure;  // of p, q, D
  } cases[] = {
      {Dec("1e-30"), Dec("1e10"), 0, 0},                    // p = 1e40
      {Dec("1e-30"), 0, Dec("1e10"), 1},                    // q = 1e40
      {1, Dec("27000000000000000000"), 0, 2},       // D = 1.8e38
  };
  for (const auto& c : cases) {
    SolverValues values = Coefficients(c.a, c.b, c.c);
    // 42 differs from the values stored before the failures (p of 0 or 2.7e19, q of 0), so a field
    // equal to it was not written.
    const Real6 marker = Coefficients(42, 0, 0).a;
    values.p = values.q = values.D = values.x1 = values.x2 = marker;
    EXPECT_THROW(SolveQuadratic(values), EOverflow);
    const Real6* stores[] = {&values.p, &values.q, &values.D};
    // Checks both directions: stores before the failing one must have replaced the marker, the
    // failing one and those after it must not.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(*stores[i] == marker, i >= c.storedBeforeFailure) << "store " << i;
    EXPECT_EQ(values.x1, marker);
    EXPECT_EQ(values.x2, marker);
  }
}

TEST(SolveQuadratic, JustInsideTheRangeStillSolves) {
  // D is about (1.3e19)^2 = 1.69e38, just under the limit of 1.70e38; 27000000000000000000 in the
  // test above is already beyond it.
  SolverValues values = Coefficients(1, Dec("26000000000000000000"), 0);
  ASSERT_EQ(SolveQuadratic(values), SolveOutcome::TwoRoots);
  const Rational d = Exact(Real6ToExtended(values.D));
  // A bracket rather than one value, since b and D are each rounded to 40 bits.
  EXPECT_TRUE(d > Dec("1.68e38") && d < Dec("1.70e38")) << Sig17(d);
  EXPECT_EQ(Exact(Real6ToExtended(values.x1)), 0);
}

TEST(ResetSolverValues, ZeroesTheInputsAndIntermediatesButNotTheRoots) {
  // With these coefficients p = -3, q = 2, D = 0.25, x1 = 2 and x2 = 1, so no field is zero before
  // the reset and each zero found afterwards comes from it.
  SolverValues values = Coefficients(1, -3, 2);
  SolveQuadratic(values);
  const SolverValues solved = values;
  ResetSolverValues(values);
  for (const Real6* field : {&values.a, &values.b, &values.c, &values.p, &values.q, &values.D})
    EXPECT_EQ(Hex(*field), "00 00 00 00 00 00");
  EXPECT_EQ(values.x1, solved.x1);
  EXPECT_EQ(values.x2, solved.x2);
}

}  // namespace
}  // namespace velmor
