// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The solve command without the window: what "Lösung" computes and which texts it shows.
//
// Kept free of Qt so that the window and velmor-cli run the very same steps.
#pragma once

#include <array>
#include <string_view>

#include "core/solver.h"
#include "core/texts.h"
#include "text/format_float.h"

namespace velmor {

struct SolveCommandResult {
  enum class Kind {
    Hint,     // show `hint`, then write "Fehler" into Edit1; the result fields stay
    Results,  // write the four result texts
    // TrySolveCommand only: the text `notANumber` is no number (RunSolveCommand raises
    // EConvertError with ConvertErrorMessage of it instead).
    NotANumber,
  };
  Kind kind = Kind::Results;
  std::string_view hint;  // one of command_texts
  SolveOutcome outcome = SolveOutcome::ZeroA;
  // The texts of Label12 (D), Label13 (x1), Label14 (x2) and Label15 (verdict). For
  // NoRealRoot the roots are empty: no roots of an earlier equation stay beside the verdict.
  FourDecimalsText discriminant, x1, x2;
  std::string_view verdict;  // one of command_texts
};

// What the solve command decided, before any text is written: velmor-cli writes the shown
// values straight into its output line.
struct SolveCommandDecision {
  SolveCommandResult::Kind kind = SolveCommandResult::Kind::Results;
  std::string_view hint;  // one of command_texts
  SolveOutcome outcome = SolveOutcome::ZeroA;
  // The stored values that Label12 (D), Label13 (x1) and Label14 (x2) show, in that order;
  // null for a field that is emptied.
  std::array<const Real6*, 3> shown{};
  std::string_view verdict;     // one of command_texts
  std::string_view notANumber;  // the field text that failed to convert (Kind::NotANumber)
};

// Runs the solve command on the three field texts, taken exactly as the fields hold them:
// the "0" check, then StrToFloat and a store for a, b and c in turn, then SolveQuadratic and
// FormatFloat("0.0000") of the stored values. Failures (EConvertError, EOverflow, ...) leave
// it at once, with the values stored so far kept in `values`. Numbers are read and written
// with `separator`; the window passes DecimalSeparator as it stands at the click.
SolveCommandResult RunSolveCommand(std::string_view aText, std::string_view bText,
                                   std::string_view cText, SolverValues& values,
                                   RootFormula formula = RootFormula::Sound,
                                   char separator = DecimalSeparator);

// The same steps up to the texts, with a field text that is no number reported as
// Kind::NotANumber rather than raised: velmor-cli meets such texts as often as numbers.
// Other failures (EOverflow of a store) are raised as by RunSolveCommand. The shown values
// point into `values`.
SolveCommandDecision TrySolveCommand(std::string_view aText, std::string_view bText,
                                     std::string_view cText, SolverValues& values,
                                     RootFormula formula, char separator);

}  // namespace velmor
