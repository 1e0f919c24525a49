// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The solve command's own steps: which field is refused or read when, what is stored before a
// failure leaves, and which texts each outcome shows. The arithmetic of the roots is the
// solver's (tests/core); the windows and velmor-cli play the command's sessions.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "command/solve_command.h"
#include "core/exceptions.h"
#include "support/extended_literals.h"
#include "text/str_to_float.h"

namespace velmor {
namespace {

using testing::Hex;

Real6 Stored(std::string_view text, char separator = ',') {
  Real6 stored;
  ExtendedToReal6(StrToFloatBits(text, separator), stored);
  return stored;
}

std::string Shown(const FourDecimalsText& text) { return std::string(text.view()); }

constexpr Real6 kUntouched{{0x81, 0x12, 0x34, 0x56, 0x78, 0x1A}};

SolverValues Untouched() {
  SolverValues values;
  for (Real6* v : {&values.a, &values.b, &values.c, &values.p, &values.q, &values.D, &values.x1, &values.x2})
    *v = kUntouched;
  return values;
}

// Only the text "0" itself is refused before anything is read or stored; a zero written any
// other way is read, stored, and refused by the solver with the second hint.
TEST(SolveCommand, RefusesZeroAByTextBeforeReadingAndByValueAfterStoring) {
  SolverValues values = Untouched();
  SolveCommandResult result = RunSolveCommand("0", "kein Wert", "", values, RootFormula::Sound, ',');
  EXPECT_EQ(result.kind, SolveCommandResult::Kind::Hint);
  EXPECT_EQ(result.hint, command_texts::kZeroAText);
  EXPECT_EQ(values.a, kUntouched) << "nothing is stored for the text 0";

  for (const char* zero : {"00", " 0", "0,0", "-0", "1E-40"}) {
    values = Untouched();
    result = RunSolveCommand(zero, "1", "2", values, RootFormula::Sound, ',');
    EXPECT_EQ(result.kind, SolveCommandResult::Kind::Hint) << zero;
    EXPECT_EQ(result.hint, command_texts::kZeroAStored) << zero;
    EXPECT_EQ(values.b, Stored("1")) << "b and c are stored before the solver looks at a";
    EXPECT_EQ(values.c, Stored("2"));
  }
}

// The fields are read and stored one after the other: the first that fails decides the
// failure, and what was stored before it stays stored.
TEST(SolveCommand, FirstFailingFieldDecidesAndEarlierStoresStay) {
  SolverValues values = Untouched();
  try {
    RunSolveCommand("2", "1E39", "x", values, RootFormula::Sound, ',');
    ADD_FAILURE() << "no failure";
  } catch (const EOverflow&) {
  }
  EXPECT_EQ(Hex(values.a), Hex(Stored("2")));
  EXPECT_EQ(Hex(values.b), Hex(kUntouched)) << "a failed store leaves the destination";
  EXPECT_EQ(Hex(values.c), Hex(kUntouched));

  values = Untouched();
  try {
    RunSolveCommand("2", "3", "x", values, RootFormula::Sound, ',');
    ADD_FAILURE() << "no failure";
  } catch (const EConvertError& failure) {
    EXPECT_EQ(failure.Message(), ConvertErrorMessage("x"));
  }
  EXPECT_EQ(Hex(values.b), Hex(Stored("3")));
  EXPECT_EQ(Hex(values.c), Hex(kUntouched));
}

// The reporting form names the failing text instead of raising, at the same step, with the
// same values stored; an overflowing store is raised by both.
TEST(SolveCommand, ReportingFormNamesTheTextTheRaisingFormRaises) {
  for (const auto& [a, b, c, failing] : {std::tuple{"x", "1", "1", "x"}, std::tuple{"1", "1,5.", "1", "1,5."},
                                         std::tuple{"1", "2", "", ""}}) {
    SolverValues tried = Untouched(), raised = Untouched();
    const SolveCommandDecision result = TrySolveCommand(a, b, c, tried, RootFormula::Sound, ',');
    EXPECT_EQ(result.kind, SolveCommandResult::Kind::NotANumber);
    EXPECT_EQ(result.notANumber, failing);
    EXPECT_THROW(RunSolveCommand(a, b, c, raised, RootFormula::Sound, ','), EConvertError);
    for (auto member : {&SolverValues::a, &SolverValues::b, &SolverValues::c})
      EXPECT_EQ(Hex(tried.*member), Hex(raised.*member)) << a << "|" << b << "|" << c;
  }
  SolverValues values;
  EXPECT_THROW(TrySolveCommand("1E39", "1", "1", values, RootFormula::Sound, ','), EOverflow);
}

// The reporting form names the stored values to show, in the order D, x1, x2, as the
// raising form shows them: two roots both, a double root twice, no real root none.
TEST(SolveCommand, ReportingFormNamesTheStoredValuesOfEachOutcome) {
  SolverValues values;
  using Shown = std::array<const Real6*, 3>;
  SolveCommandDecision decision = TrySolveCommand("1", "-3", "2", values, RootFormula::Sound, ',');
  EXPECT_EQ(decision.verdict, command_texts::kTwoRoots);
  EXPECT_EQ(decision.shown, (Shown{&values.D, &values.x1, &values.x2}));
  decision = TrySolveCommand("1", "2", "1", values, RootFormula::Sound, ',');
  EXPECT_EQ(decision.verdict, command_texts::kDoubleRoot);
  EXPECT_EQ(decision.shown, (Shown{&values.D, &values.x1, &values.x1}));
  decision = TrySolveCommand("1", "0", "1", values, RootFormula::Sound, ',');
  EXPECT_EQ(decision.verdict, command_texts::kNoRealRoot);
  EXPECT_EQ(decision.shown, (Shown{&values.D, nullptr, nullptr}));
  decision = TrySolveCommand("0", "1", "1", values, RootFormula::Sound, ',');
  EXPECT_EQ(decision.kind, SolveCommandResult::Kind::Hint);
  EXPECT_EQ(decision.shown, (Shown{}));
}

// Each outcome's texts: two roots both shown, a double root twice, no real root with empty
// roots (none of an earlier equation stays), D in every one of them.
TEST(SolveCommand, ShowsTheTextsOfEachOutcome) {
  SolverValues values;
  SolveCommandResult result = RunSolveCommand("1", "-3", "2", values, RootFormula::Sound, ',');
  EXPECT_EQ(result.outcome, SolveOutcome::TwoRoots);
  EXPECT_EQ(result.verdict, command_texts::kTwoRoots);
  EXPECT_EQ(Shown(result.discriminant), "0,2500");
  EXPECT_EQ(Shown(result.x1), "2,0000");
  EXPECT_EQ(Shown(result.x2), "1,0000");

  result = RunSolveCommand("1", "2", "1", values, RootFormula::Sound, ',');
  EXPECT_EQ(result.verdict, command_texts::kDoubleRoot);
  EXPECT_EQ(Shown(result.discriminant), "0,0000");
  EXPECT_EQ(Shown(result.x1), "-1,0000");
  EXPECT_EQ(Shown(result.x2), "-1,0000");

  result = RunSolveCommand("1", "0", "1", values, RootFormula::Sound, ',');
  EXPECT_EQ(result.verdict, command_texts::kNoRealRoot);
  EXPECT_EQ(Shown(result.discriminant), "-1,0000");
  EXPECT_EQ(Shown(result.x1), "");
  EXPECT_EQ(Shown(result.x2), "");
}

// The separator given is the one both read and written; the shown texts are the stored
// values' (narrowed to six bytes), not the values typed.
TEST(SolveCommand, ReadsAndWritesWithTheSeparatorGivenAndShowsStoredValues) {
  SolverValues values;
  SolveCommandResult result = RunSolveCommand("0.5", "-1.5", "1", values, RootFormula::Sound, '.');
  EXPECT_EQ(Shown(result.x1), "2.0000");
  EXPECT_EQ(Shown(result.x2), "1.0000");
  EXPECT_THROW(RunSolveCommand("0,5", "-1.5", "1", values, RootFormula::Sound, '.'), EConvertError);

  // x1 = 1/3 stored in six bytes shows its own four decimals.
  result = RunSolveCommand("3", "-1", "0", values, RootFormula::Sound, ',');
  EXPECT_EQ(Shown(result.x1), "0,3333");
  EXPECT_EQ(Shown(result.x2), "0,0000");
}

// The naive formula loses the small root to cancellation; the sound one keeps it.
TEST(SolveCommand, PassesTheRootFormulaOn) {
  SolverValues values;
  const SolveCommandResult sound = RunSolveCommand("1", "-10000000000", "1", values, RootFormula::Sound, ',');
  const SolveCommandResult naive = RunSolveCommand("1", "-10000000000", "1", values, RootFormula::Naive, ',');
  EXPECT_EQ(Shown(sound.x2), "0,0000");  // 10^-10
  EXPECT_EQ(Shown(sound.x1), "10000000000,0000");
  EXPECT_EQ(Shown(naive.x1), "10000000000,0000");
  EXPECT_NE(Hex(values.x2), Hex(Stored("1E-10"))) << "the naive formula's x2 is not 10^-10";
}

}  // namespace
}  // namespace velmor
