// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/solve_command.h"

#include "core/exceptions.h"
#include "text/format_float.h"
#include "text/str_to_float.h"

namespace velmor {
namespace {

void MakeHint(std::string_view text, SolveCommandDecision& decision) {
  decision.kind = SolveCommandResult::Kind::Hint;
  decision.hint = text;
}

// Converts `text` and stores it, or marks the decision NotANumber and returns false.
bool ReadAndStore(std::string_view text, char separator, Real6& destination, SolveCommandDecision& decision) {
  if (TryStrToReal6(text, separator, destination)) return true;
  decision.kind = SolveCommandResult::Kind::NotANumber;
  decision.notANumber = text;
  return false;
}

}  // namespace

SolveCommandResult RunSolveCommand(std::string_view aText, std::string_view bText,
                                   std::string_view cText, SolverValues& values,
                                   RootFormula formula, char separator) {
  const SolveCommandDecision decision = TrySolveCommand(aText, bText, cText, values, formula, separator);
  if (decision.kind == SolveCommandResult::Kind::NotANumber)
    throw EConvertError(ConvertErrorMessage(decision.notANumber));
  SolveCommandResult result;
  result.kind = decision.kind;
  result.hint = decision.hint;
  result.outcome = decision.outcome;
  result.verdict = decision.verdict;
  FourDecimalsText* const texts[] = {&result.discriminant, &result.x1, &result.x2};
  for (std::size_t i = 0; i < decision.shown.size(); ++i)
    if (decision.shown[i]) FormatFourDecimals(Real6ToExtendedBits(*decision.shown[i]), *texts[i], separator);
  return result;
}

SolveCommandDecision TrySolveCommand(std::string_view aText, std::string_view bText,
                                     std::string_view cText, SolverValues& values,
                                     RootFormula formula, char separator) {
  SolveCommandDecision decision;
  // Byte for byte: no other way of writing zero is refused before the conversion.
  if (aText == command_texts::kZero) {
    MakeHint(command_texts::kZeroAText, decision);
    return decision;
  }

  // Each coefficient is stored before the next text is read, so the first failing field
  // or store decides which failure is raised.
  if (!ReadAndStore(aText, separator, values.a, decision) || !ReadAndStore(bText, separator, values.b, decision) ||
      !ReadAndStore(cText, separator, values.c, decision))
    return decision;

  const SolveOutcome outcome = SolveQuadratic(values, formula);
  switch (outcome) {
    case SolveOutcome::ZeroA:  // a text other than "0" that reads as zero
      MakeHint(command_texts::kZeroAStored, decision);
      return decision;
    case SolveOutcome::TwoRoots:
      decision.shown = {&values.D, &values.x1, &values.x2};
      decision.verdict = command_texts::kTwoRoots;
      break;
    case SolveOutcome::DoubleRoot:
      decision.shown = {&values.D, &values.x1, &values.x1};
      decision.verdict = command_texts::kDoubleRoot;
      break;
    case SolveOutcome::NoRealRoot:
      decision.shown = {&values.D, nullptr, nullptr};
      decision.verdict = command_texts::kNoRealRoot;
      break;
  }
  decision.outcome = outcome;
  return decision;
}

}  // namespace velmor
